#pragma once
// A list of (key, value) pairs read by smooth interpolation: a cubic Hermite curve between
// neighbouring keys, with each key's slope taken from its neighbours, so a curve keyed from a sampled
// function follows it without corners. Keys stay sorted whatever order they are added in; outside
// the keyed range the end values hold. Reading never allocates; it looks first between the keys the
// previous read used and their successors, as movers read a curve a little further on each step.
#include <cstddef>
#include <utility>
#include <vector>

class KeyedCurve {
 public:
  void Clear() {
    keys_.clear();
    slopes_.clear();
  }
  void Reserve(size_t n) {
    keys_.reserve(n);
    slopes_.reserve(n);
  }
  // A key equal to an existing one replaces its value.
  void AddKey(float key, float value);
  // The curve at x; 0 for a curve without keys.
  float Evaluate(float x) const;

  size_t size() const { return keys_.size(); }
  const std::pair<float, float>& key(size_t i) const { return keys_[i]; }

 private:
  // The slope at key i, from its neighbours.
  float Slope(size_t i) const;
  // Index of the last key at or below x, for x strictly inside the keyed range.
  size_t KeyBelow(float x) const;
  std::vector<std::pair<float, float>> keys_;
  // Slope(i) of every key, worked out again for the keys around each one added: a read needs two.
  std::vector<float> slopes_;
  mutable size_t lastKey_ = 0;  // where the previous read was
};
