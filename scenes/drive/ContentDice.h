#pragma once
// A small deterministic random stream for laying out scenery when the scene is built. It is kept
// apart from the game's random source so the look of a segment never depends on the run's seed and
// building the scene does not shift the drive's random decisions.
#include <cstdint>

class ContentDice {
 public:
  explicit ContentDice(uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) { Next(); }
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Integer in [lo, hi).
  int Range(int lo, int hi) {
    return hi <= lo ? lo : lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo));
  }
  // Float in [lo, hi].
  float Range(float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(Next() & 0xffffff) / 16777215.0f;
  }
  bool Chance(float p) { return Range(0.0f, 1.0f) < p; }

 private:
  uint32_t state_;
};
