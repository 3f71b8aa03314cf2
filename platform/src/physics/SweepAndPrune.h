#pragma once
// Broad phase of the physics step: sorts the bounds along the axis on which they spread most (the
// road's length, in a drive) and reports every pair whose axis-aligned bounds overlap. Its buffers
// are kept between steps, so a running drive allocates nothing here.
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
  };
  using IndexPair = std::pair<uint32_t, uint32_t>;

  // Replaces pairs with every (i, j), i < j, of overlapping bounds (touching counts), in no set order.
  // The bounds must be finite.
  void FindPairs(const std::vector<Bounds>& bounds, std::vector<IndexPair>& pairs);

 private:
  static int WidestAxis(const std::vector<Bounds>& bounds);
  std::vector<uint32_t> order_;
};

}  // namespace cabin
