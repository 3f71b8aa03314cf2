#pragma once
// For physics scenes checked against what their colliders' places say: a fixed dice, and the set of
// pairs in contact followed from the shared journal of enters and exits.
#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "ContactLog.h"

namespace physics_test {

// A fixed sequence whatever the standard library, so a failure repeats anywhere.
class Dice {
 public:
  explicit Dice(uint64_t seed) : state_(seed) {}
  int Below(int n) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<int>((state_ >> 33) % static_cast<uint64_t>(n));
  }

 private:
  uint64_t state_;
};

using PairSet = std::set<std::pair<int, int>>;

inline std::pair<int, int> Ordered(int a, int b) {
  return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

// Follows the journal's enters and exits of objects named by one letter and a number ("b3+b7",
// "b3-b7"; each side writes its own), then clears it.
inline void Follow(PairSet& touching) {
  for (const std::string& e : journal) {
    const size_t sign = e.find_first_of("+-");
    const int self = std::stoi(e.substr(1, sign - 1));
    const int other = std::stoi(e.substr(sign + 2));
    if (e[sign] == '+')
      touching.insert(Ordered(self, other));
    else
      touching.erase(Ordered(self, other));
  }
  journal.clear();
}

}  // namespace physics_test
