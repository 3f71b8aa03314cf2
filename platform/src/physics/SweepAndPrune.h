#pragma once
// Broad phase of the physics step: sorts the bounds along the axis on which they spread most (the
// road's length, in a drive) and reports every pair whose axis-aligned bounds overlap; a handful of
// bounds are simply compared pair by pair. Its buffers and its order are kept between steps, so a
// running drive allocates nothing here and re-sorting what moved a little costs about one pass.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "cabin/Math.h"

namespace cabin {

class SweepAndPrune {
 public:
  struct Bounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
    const void* group = nullptr;  // bounds of one group never pair
  };
  using IndexPair = std::pair<uint32_t, uint32_t>;

  // Replaces pairs with every (i, j), i < j, of overlapping bounds (touching counts) of different
  // groups, in no set order.
  // The bounds must be finite.
  void FindPairs(const std::vector<Bounds>& bounds, std::vector<IndexPair>& pairs);
  // Whether two bounds overlap or touch: what FindPairs tests, pair by pair.
  static bool Touch(const Bounds& a, const Bounds& b) {
    return glm::all(glm::lessThanEqual(a.min, b.max)) && glm::all(glm::lessThanEqual(b.min, a.max));
  }

 private:
  // Up to this many bounds are compared pair by pair, without sorting.
  static constexpr size_t kDirect = 16;
  static int WidestAxis(const std::vector<Bounds>& bounds);
  // Leaves order_ listing the bounds by their start along axis, and starts_ those starts.
  void SortAlong(const std::vector<Bounds>& bounds, int axis);
  std::vector<uint32_t> order_;
  std::vector<float> starts_;
  int axis_ = -1;  // the axis order_ was last sorted along
};

}  // namespace cabin
