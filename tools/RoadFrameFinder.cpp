#include "tools/RoadFrameFinder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

using cabin::Vec3;

namespace {

Vec3 Flat(Vec3 v) { return {v.x, 0.0f, v.z}; }

Vec3 ForwardAt(const NodeCurve& curve, float t) {
  const Vec3 dir = Flat(curve.Point(t + 0.002f) - curve.Point(t));
  return glm::length(dir) > 1e-6f ? glm::normalize(dir) : Vec3(0.0f, 0.0f, 1.0f);
}

}  // namespace

void RoadFrameFinder::Place(const NodeCurve& curve, float percent) {
  const uint32_t bits = std::bit_cast<uint32_t>(percent);
  if (curve_ == &curve && version_ == curve.version() && percentBits_ == bits) return;
  curve_ = &curve;
  version_ = curve.version();
  percentBits_ = bits;
  directionOf_ = -1;
  for (int k = 0; k < kPlaces; ++k) {
    const float t = std::max(0.0f, percent + 0.001f * static_cast<float>(k - kPlaces / 2));
    t_[static_cast<size_t>(k)] = t;
    point_[static_cast<size_t>(k)] = curve.Point(t);
  }
}

RoadFrameFinder::Frame RoadFrameFinder::At(const NodeCurve& curve, float percent, const Vec3& car) {
  Place(curve, percent);
  // A square root never orders two squares the other way, so a place whose square is not below the
  // best square cannot be nearer: the root is taken only for a contender.
  int best = -1;
  float bestDistance = std::numeric_limits<float>::max();
  float bestSquare = std::numeric_limits<float>::infinity();
  for (int k = 0; k < kPlaces; ++k) {
    const Vec3 v = Flat(point_[static_cast<size_t>(k)] - car);
    const float square = glm::dot(v, v);
    if (!(square < bestSquare)) continue;
    const float distance = std::sqrt(square);  // glm::length(v)
    if (distance < bestDistance) bestDistance = distance, bestSquare = square, best = k;
  }
  Frame f;
  f.car = car;
  if (best < 0) {  // nothing measured (a NaN car or path): the sample itself
    f.origin = curve.Point(percent);
    f.forward = ForwardAt(curve, percent);
  } else {
    const size_t at = static_cast<size_t>(best);
    f.origin = point_[at];
    if (directionOf_ != best) {
      forward_ = ForwardAt(curve, t_[at]);
      directionOf_ = best;
    }
    f.forward = forward_;
  }
  f.right = Vec3(f.forward.z, 0.0f, -f.forward.x);
  return f;
}
