#pragma once
// Balances and lifetime counts (budget, points, diamonds, passes) grow for as long as a player plays;
// at the int32 limits they stop there instead of wrapping round to a huge debt.
#include <cstdint>
#include <limits>

constexpr int32_t SaturatingAdd(int32_t value, int64_t delta) {
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  // Any int64 delta beyond the int32 span saturates the same way, and clamping it first keeps the sum
  // itself from overflowing.
  const int64_t step = delta < 2 * kMin ? 2 * kMin : (delta > 2 * kMax + 1 ? 2 * kMax + 1 : delta);
  const int64_t sum = static_cast<int64_t>(value) + step;
  return static_cast<int32_t>(sum < kMin ? kMin : (sum > kMax ? kMax : sum));
}
