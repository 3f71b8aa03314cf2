#pragma once
// Game-time timers that may overlap, each of which clears a flag when it ends, as independent timer
// routines would — kept in a fixed array, because starting a routine allocates and these start many
// times a drive (every gear shift, every headlight flash).
#include <array>

class OverlappingTimers {
 public:
  static constexpr int kCapacity = 32;

  // Starts a timer that ends at the given game time.
  void Start(double end);
  // Drops the timers that have ended by now; true when at least one did.
  bool Expire(double now);
  int running() const { return count_; }

 private:
  std::array<double, kCapacity> ends_{};
  int count_ = 0;
};
