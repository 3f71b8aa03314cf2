#include "physics/SweepAndPrune.h"

#include <algorithm>

namespace cabin {

// The spread of the bounds' low corners: the axis only decides how much the sweep has to look at,
// never what it finds.
int SweepAndPrune::WidestAxis(const std::vector<Bounds>& bounds) {
  Vec3 lo = bounds.front().min;
  Vec3 hi = lo;
  for (const Bounds& b : bounds) {
    lo = glm::min(lo, b.min);
    hi = glm::max(hi, b.min);
  }
  const Vec3 spread = hi - lo;
  if (spread.z >= spread.x && spread.z >= spread.y) return 2;
  return spread.x >= spread.y ? 0 : 1;
}

void SweepAndPrune::SortAlong(const std::vector<Bounds>& bounds, int axis) {
  const size_t n = bounds.size();
  starts_.resize(n);
  if (order_.size() != n || axis != axis_) {
    order_.resize(n);
    for (uint32_t i = 0; i < n; ++i) order_[i] = i;
    std::sort(order_.begin(), order_.end(),
              [&](uint32_t a, uint32_t b) { return bounds[a].min[axis] < bounds[b].min[axis]; });
    axis_ = axis;
    for (size_t k = 0; k < n; ++k) starts_[k] = bounds[order_[k]].min[axis];
    return;
  }
  // Last step's order, sorted again by insertion: things move little from one step to the next, so
  // this is close to one pass over the list.
  for (size_t k = 0; k < n; ++k) {
    const uint32_t index = order_[k];
    const float start = bounds[index].min[axis];
    size_t m = k;
    for (; m > 0 && starts_[m - 1] > start; --m) {
      order_[m] = order_[m - 1];
      starts_[m] = starts_[m - 1];
    }
    order_[m] = index;
    starts_[m] = start;
  }
}

void SweepAndPrune::FindPairs(const std::vector<Bounds>& bounds, std::vector<IndexPair>& pairs) {
  pairs.clear();
  if (bounds.size() < 2) return;
  if (bounds.size() <= kDirect) {
    // A drive's ten bodies: comparing every pair costs less than finding the axis and sorting.
    const uint32_t n = static_cast<uint32_t>(bounds.size());
    for (uint32_t i = 0; i + 1 < n; ++i) {
      const Bounds& a = bounds[i];
      for (uint32_t j = i + 1; j < n; ++j) {
        const Bounds& b = bounds[j];
        // Along z first: a drive's road runs mostly along it, so bounds are most often apart there.
        if (a.min.z > b.max.z || b.min.z > a.max.z || a.group == b.group) continue;
        if (a.min.x > b.max.x || b.min.x > a.max.x || a.min.y > b.max.y || b.min.y > a.max.y) continue;
        pairs.emplace_back(i, j);
      }
    }
    return;
  }
  const int axis = WidestAxis(bounds);
  const int other1 = (axis + 1) % 3, other2 = (axis + 2) % 3;
  SortAlong(bounds, axis);
  for (size_t k = 0; k < order_.size(); ++k) {
    const Bounds& a = bounds[order_[k]];
    for (size_t m = k + 1; m < order_.size(); ++m) {
      if (starts_[m] > a.max[axis]) break;
      const Bounds& b = bounds[order_[m]];
      if (a.group == b.group) continue;
      if (a.min[other1] > b.max[other1] || b.min[other1] > a.max[other1]) continue;
      if (a.min[other2] > b.max[other2] || b.min[other2] > a.max[other2]) continue;
      pairs.emplace_back(std::min(order_[k], order_[m]), std::max(order_[k], order_[m]));
    }
  }
}

}  // namespace cabin
