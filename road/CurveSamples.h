#pragma once
// The 101 samples of a curve that the player car measures itself against, and the search for the
// nearest one. The samples sit at t = 0, 0.01, 0.02 ... stepped in single precision, as the car has
// always stepped them: the last is 0.9999993, so only a car nearest to the very end of its path gets
// past 0.99.
//
// The table is rebuilt only when the curve changed (NodeCurve::version). The search starts in the
// group of samples where the last answer was, and skips a group only when every sample in it is
// certainly farther than one already measured, so the answer is always the one the full search gives,
// the first of equally near samples included.
#include <array>
#include <cstdint>

#include "cabin/Math.h"
#include "road/NodeCurve.h"

class CurveSamples {
 public:
  static constexpr int kCount = 101;

  // The parameter of sample i (0 <= i < kCount).
  static float Parameter(int i);

  // Brings the table up to date with the curve; cheap when it has not changed.
  void Follow(const NodeCurve& curve);
  // Parameter of the sample nearest to p (squared distance in single precision, the first of equals;
  // 0 when no distance is finite). Follow the curve first.
  float Nearest(const cabin::Vec3& p);
  // The same answer, by measuring every sample.
  float NearestByFullSearch(const cabin::Vec3& p) const;

 private:
  static constexpr int kGroup = 8;
  static constexpr int kGroups = (kCount + kGroup - 1) / kGroup;
  struct Group {
    glm::dvec3 centre{0.0};
    double radius = 0.0;  // rounded up: no sample of the group is farther from the centre
  };

  void Build(const NodeCurve& curve);
  // True when every sample of the group is certainly farther from p than `reach` metres.
  static bool Beyond(const Group& g, const glm::dvec3& p, double reach);

  std::array<cabin::Vec3, kCount> samples_{};
  std::array<Group, kGroups> groups_{};
  const NodeCurve* curve_ = nullptr;
  uint64_t version_ = 0;
  int last_ = 0;
};
