#include "road/CurveSamples.h"

#include <algorithm>
#include <cmath>
#include <limits>

using cabin::Vec3;

namespace {

std::array<float, CurveSamples::kCount> StepParameters() {
  std::array<float, CurveSamples::kCount> t{};
  float at = 0.0f;
  for (float& value : t) {
    value = at;
    at += 0.01f;
  }
  return t;
}

float SquaredDistance(const Vec3& p, const Vec3& sample) {
  const Vec3 offset = p - sample;
  return glm::dot(offset, offset);
}

}  // namespace

float CurveSamples::Parameter(int i) {
  static const std::array<float, kCount> parameters = StepParameters();
  return parameters[static_cast<size_t>(i)];
}

void CurveSamples::Follow(const NodeCurve& curve) {
  if (curve_ == &curve && version_ == curve.version()) return;
  Build(curve);
}

void CurveSamples::Build(const NodeCurve& curve) {
  curve_ = &curve;
  version_ = curve.version();
  for (int i = 0; i < kCount; ++i) samples_[static_cast<size_t>(i)] = curve.Point(Parameter(i));
  for (int g = 0; g < kGroups; ++g) {
    const int first = g * kGroup;
    const int end = std::min(first + kGroup, kCount);
    glm::dvec3 sum(0.0);
    for (int i = first; i < end; ++i) sum += glm::dvec3(samples_[static_cast<size_t>(i)]);
    Group& group = groups_[static_cast<size_t>(g)];
    group.centre = sum / static_cast<double>(end - first);
    double radius = 0.0;
    for (int i = first; i < end; ++i)
      radius = std::max(radius, glm::length(glm::dvec3(samples_[static_cast<size_t>(i)]) - group.centre));
    // A group with a sample that is not finite has no useful bound: it is always searched.
    const bool finite =
        std::isfinite(group.centre.x + group.centre.y + group.centre.z) && std::isfinite(radius);
    group.radius = finite ? radius * (1.0 + 1e-9) + 1e-9 : std::numeric_limits<double>::infinity();
  }
}

bool CurveSamples::Beyond(const Group& g, const glm::dvec3& p, double reach) {
  const glm::dvec3 offset = p - g.centre;
  const double limit = g.radius + reach;
  // Written so that any NaN answers "not beyond".
  return glm::dot(offset, offset) > limit * limit;
}

float CurveSamples::Nearest(const Vec3& p) {
  const int start = last_ / kGroup;
  const int startEnd = std::min(start * kGroup + kGroup, kCount);
  float known = std::numeric_limits<float>::infinity();
  for (int i = start * kGroup; i < startEnd; ++i)
    known = std::min(known, SquaredDistance(p, samples_[static_cast<size_t>(i)]));

  // A group is skipped when all its samples lie farther than `known` by more than the rounding of a
  // squared distance in single precision (a few parts in ten million) could make up, plus a
  // micrometre per metre of coordinate for the double-precision bounds.
  const double maxCoordinate = std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
  const double reach = std::sqrt(static_cast<double>(known) * (1.0 + 1e-5)) + 1e-6 * (1.0 + maxCoordinate);
  const glm::dvec3 at(p);

  float nearestDistance = std::numeric_limits<float>::infinity();
  int nearest = 0;
  for (int g = 0; g < kGroups; ++g) {
    if (g != start && Beyond(groups_[static_cast<size_t>(g)], at, reach)) continue;
    const int end = std::min(g * kGroup + kGroup, kCount);
    for (int i = g * kGroup; i < end; ++i) {
      const float distance = SquaredDistance(p, samples_[static_cast<size_t>(i)]);
      if (distance < nearestDistance) {
        nearestDistance = distance;
        nearest = i;
      }
    }
  }
  last_ = nearest;
  return Parameter(nearest);
}

float CurveSamples::NearestByFullSearch(const Vec3& p) const {
  float nearestDistance = std::numeric_limits<float>::infinity();
  int nearest = 0;
  for (int i = 0; i < kCount; ++i) {
    const float distance = SquaredDistance(p, samples_[static_cast<size_t>(i)]);
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = i;
    }
  }
  return Parameter(nearest);
}
