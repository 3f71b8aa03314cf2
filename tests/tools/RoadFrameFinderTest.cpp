// The autopilot's reading of where the car stands on the road keeps its 21 places between frames.
// Whatever it keeps, each answer must be the very floats of the search made from nothing that the
// autopilot has always made: its lane choices and steering, and so the seeded drives, follow them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "road/NodeCurve.h"
#include "road/NodePath.h"
#include "tools/RoadFrameFinder.h"

using cabin::Vec3;

namespace {

Vec3 Flat(Vec3 v) { return {v.x, 0.0f, v.z}; }

// The search as the autopilot made it every frame, straight over the curve.
RoadFrameFinder::Frame SearchedFromNothing(const NodeCurve& curve, float percent, const Vec3& car) {
  RoadFrameFinder::Frame f;
  f.car = car;
  float best = percent, bestD = std::numeric_limits<float>::max();
  for (int i = -10; i <= 10; ++i) {
    const float t = std::max(0.0f, percent + 0.001f * static_cast<float>(i));
    const float d = glm::length(Flat(curve.Point(t) - car));
    if (d < bestD) bestD = d, best = t;
  }
  f.origin = curve.Point(best);
  const Vec3 dir = Flat(curve.Point(best + 0.002f) - f.origin);
  if (glm::length(dir) > 1e-6f) f.forward = glm::normalize(dir);
  f.right = Vec3(f.forward.z, 0.0f, -f.forward.x);
  return f;
}

bool SameBits(const RoadFrameFinder::Frame& a, const RoadFrameFinder::Frame& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

std::vector<Vec3> Segment(float bend, float shiftZ) {
  std::vector<Vec3> nodes;
  for (int i = 0; i < 11; ++i) {
    const float s = static_cast<float>(i);
    nodes.push_back({bend * std::sin(s * 0.7f), 0.2f * s, 50.0f * s + shiftZ});
  }
  return nodes;
}

struct Step {
  std::string what;
  int curve;  // which of the two curves the car is on
  float percent;
  Vec3 car;
};

}  // namespace

// One finder is asked frame after frame as a drive asks it: the car moving along and beside its
// sample, the sample moving on, the road shifted back under the car (the same sample, a new curve),
// a hand-over to another curve, and the edge cases of the search (the start of the path, where places
// repeat; a car exactly between two places; places or a car that are not numbers).
TEST(RoadFrameFinderTest, EveryAnswerIsTheSearchFromNothing) {
  NodeCurve curves[2];
  std::vector<Vec3> nodes[2] = {Segment(8.0f, 0.0f), Segment(-5.0f, 500.0f)};
  curves[0].Refresh(nodes[0]);
  curves[1].Refresh(nodes[1]);
  const float nan = std::nanf("");
  auto on = [&](int c, float t, float side) { return curves[c].Point(t) + Vec3(side, 1.0f, 0.3f); };

  std::vector<Step> steps;
  for (int k = 0; k < 40; ++k) {  // along one sample, then over to the next few
    const float t = 0.30f + 0.0007f * static_cast<float>(k);
    const float sample = std::floor(t * 100.0f + 0.5f) / 100.0f;
    steps.push_back({"driving on", 0, sample, on(0, t, 2.5f * std::sin(0.4f * static_cast<float>(k)))});
  }
  steps.push_back({"the same place again", 0, 0.32f, on(0, 0.321f, 1.0f)});
  steps.push_back({"the same sample, moved sideways", 0, 0.32f, on(0, 0.318f, -3.0f)});
  steps.push_back({"at the start, places repeat", 0, 0.0f, on(0, 0.002f, 0.5f)});
  steps.push_back({"before the start", 0, 0.0f, on(0, 0.0f, 0.0f) - Vec3(0, 0, 4)});
  steps.push_back({"exactly on a place", 0, 0.5f, curves[0].Point(0.503f)});
  steps.push_back(
      {"half way between two places", 0, 0.5f, 0.5f * (curves[0].Point(0.503f) + curves[0].Point(0.504f))});
  steps.push_back({"far from the road", 0, 0.5f, {1e4f, 0.0f, -2e4f}});
  steps.push_back({"a car that is not a number", 0, 0.5f, {nan, 0.0f, 0.0f}});
  steps.push_back({"an infinite car", 0, 0.5f, {std::numeric_limits<float>::infinity(), 0.0f, 0.0f}});
  steps.push_back({"a sample that is not a number", 0, nan, on(0, 0.5f, 0.0f)});
  steps.push_back({"back to a number", 0, 0.5f, on(0, 0.5f, 0.0f)});
  steps.push_back({"handed over to the next curve", 1, 0.5f, on(1, 0.5f, 0.0f)});
  steps.push_back({"and back", 0, 0.5f, on(0, 0.5f, 0.0f)});
  steps.push_back({"past the end", 0, 0.99f, on(0, 1.004f, 1.0f)});

  RoadFrameFinder finder;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    ASSERT_TRUE(SameBits(finder.At(curves[s.curve], s.percent, s.car),
                         SearchedFromNothing(curves[s.curve], s.percent, s.car)));
  }

  // The road shifts back and bends under a car that keeps its sample and its nearest place: the
  // places and the direction kept for that sample belong to the old curve.
  const Vec3 car = on(0, 0.4f, 1.5f);
  ASSERT_TRUE(SameBits(finder.At(curves[0], 0.4f, car), SearchedFromNothing(curves[0], 0.4f, car)));
  for (Vec3& n : nodes[0]) n = Vec3(n.x * 1.5f, n.y, n.z);
  ASSERT_TRUE(curves[0].Refresh(nodes[0]));
  EXPECT_TRUE(SameBits(finder.At(curves[0], 0.4f, car), SearchedFromNothing(curves[0], 0.4f, car)));
  for (Vec3& n : nodes[0]) n.z -= 500.0f;
  ASSERT_TRUE(curves[0].Refresh(nodes[0]));
  const Vec3 shifted = car - Vec3(0.0f, 0.0f, 500.0f);
  EXPECT_TRUE(SameBits(finder.At(curves[0], 0.4f, shifted), SearchedFromNothing(curves[0], 0.4f, shifted)));
}

// Random drives along random roads, with the road moving now and then: every frame's answer is the
// search's, bit for bit.
TEST(RoadFrameFinderTest, RandomDrivesMatchTheSearchFromNothing) {
  uint32_t state = 12345u;
  auto uniform = [&state](float lo, float hi) {
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state >> 8) / 16777216.0f;
  };
  for (int road = 0; road < 20; ++road) {
    std::vector<Vec3> nodes = Segment(uniform(-12.0f, 12.0f), uniform(-500.0f, 500.0f));
    for (Vec3& n : nodes) n.x += uniform(-3.0f, 3.0f);
    NodeCurve curve;
    curve.Refresh(nodes);
    RoadFrameFinder finder;
    float t = uniform(0.0f, 0.2f);
    for (int frame = 0; frame < 600; ++frame) {
      t += uniform(0.0f, 0.0012f);
      const float sample = std::min(1.0f, std::floor(t * 100.0f + 0.5f) / 100.0f);
      const Vec3 car = curve.Point(t) + Vec3(uniform(-6.0f, 6.0f), uniform(0.0f, 1.0f), 0.0f);
      if (frame % 97 == 96) {  // the road moves under the car
        for (Vec3& n : nodes) n += Vec3(uniform(-0.5f, 0.5f), 0.0f, uniform(-1.0f, 1.0f));
        curve.Refresh(nodes);
      }
      ASSERT_TRUE(SameBits(finder.At(curve, sample, car), SearchedFromNothing(curve, sample, car)))
          << "road " << road << " frame " << frame;
    }
  }
}
