#include "physics/SweepAndPrune.h"

#include <algorithm>
#include <limits>

namespace cabin {

int SweepAndPrune::WidestAxis(const std::vector<Bounds>& bounds) {
  Vec3 lo(std::numeric_limits<float>::max());
  Vec3 hi(std::numeric_limits<float>::lowest());
  for (const Bounds& b : bounds) {
    const Vec3 mid = 0.5f * (b.min + b.max);
    lo = glm::min(lo, mid);
    hi = glm::max(hi, mid);
  }
  const Vec3 spread = hi - lo;
  if (spread.z >= spread.x && spread.z >= spread.y) return 2;
  return spread.x >= spread.y ? 0 : 1;
}

void SweepAndPrune::FindPairs(const std::vector<Bounds>& bounds, std::vector<IndexPair>& pairs) {
  pairs.clear();
  if (bounds.size() < 2) return;
  const int axis = WidestAxis(bounds);
  const int other1 = (axis + 1) % 3, other2 = (axis + 2) % 3;
  order_.resize(bounds.size());
  for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
  std::sort(order_.begin(), order_.end(),
            [&](uint32_t a, uint32_t b) { return bounds[a].min[axis] < bounds[b].min[axis]; });
  for (size_t k = 0; k < order_.size(); ++k) {
    const Bounds& a = bounds[order_[k]];
    for (size_t m = k + 1; m < order_.size(); ++m) {
      const Bounds& b = bounds[order_[m]];
      if (b.min[axis] > a.max[axis]) break;
      if (a.min[other1] > b.max[other1] || b.min[other1] > a.max[other1]) continue;
      if (a.min[other2] > b.max[other2] || b.min[other2] > a.max[other2]) continue;
      pairs.emplace_back(std::min(order_[k], order_[m]), std::max(order_[k], order_[m]));
    }
  }
}

}  // namespace cabin
