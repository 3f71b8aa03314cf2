// Prop routes: the keyed curves, the arc-length table of MotionPath (open and closed), moving along
// it at a steady speed with and without a loop and backwards, and the bad routes that leave a prop
// where it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "cabin/Engine.h"
#include "cabin/Scene.h"
#include "road/NodePath.h"
#include "vehicle/FollowMotionPath.h"
#include "vehicle/KeyedCurve.h"
#include "vehicle/MotionPath.h"

using cabin::Vec3;

namespace {

TEST(KeyedCurveTest, PassesThroughItsKeysInOrderAndHoldsItsEnds) {
  KeyedCurve curve;
  EXPECT_EQ(curve.Evaluate(0.3f), 0.0f);
  for (const auto& [k, v] :
       {std::pair{1.0f, 1.0f}, {0.0f, 0.0f}, {0.5f, 0.25f}, {0.25f, 0.0625f}, {0.75f, 0.5625f}})
    curve.AddKey(k, v);  // x squared, added out of order
  ASSERT_EQ(curve.size(), 5u);
  for (size_t i = 1; i < curve.size(); ++i) EXPECT_LT(curve.key(i - 1).first, curve.key(i).first);
  for (float x : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) EXPECT_FLOAT_EQ(curve.Evaluate(x), x * x);
  for (float x = 0.05f; x < 1.0f; x += 0.1f) EXPECT_NEAR(curve.Evaluate(x), x * x, 0.01f) << x;
  EXPECT_EQ(curve.Evaluate(-3.0f), 0.0f);
  EXPECT_EQ(curve.Evaluate(7.0f), 1.0f);
  EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f);
  curve.AddKey(0.5f, 2.0f);  // same key: new value
  EXPECT_EQ(curve.size(), 5u);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 2.0f);
}

// A curve read in any order (forward in small steps as a mover reads it, backward, in jumps, after
// new keys) must interpolate between the two keys around x: here worked out by a plain scan of the
// keys and the curve's own formula, so only the choice of keys is under test.
float BetweenKeys(const KeyedCurve& c, float x) {
  const size_t n = c.size();
  if (n == 0) return 0.0f;
  if (!(x > c.key(0).first)) return c.key(0).second;
  if (x >= c.key(n - 1).first) return c.key(n - 1).second;
  size_t i = 0;
  while (c.key(i + 1).first <= x) ++i;
  auto slope = [&](size_t k) {
    const size_t a = k == 0 ? 0 : k - 1;
    const size_t b = std::min(k + 1, n - 1);
    const float span = c.key(b).first - c.key(a).first;
    return span > 0.0f ? (c.key(b).second - c.key(a).second) / span : 0.0f;
  };
  const auto& [x0, y0] = c.key(i);
  const auto& [x1, y1] = c.key(i + 1);
  const float h = x1 - x0;
  const float u = (x - x0) / h;
  const float u2 = u * u, u3 = u2 * u;
  return (2 * u3 - 3 * u2 + 1) * y0 + (u3 - 2 * u2 + u) * h * slope(i) + (-2 * u3 + 3 * u2) * y1 +
         (u3 - u2) * h * slope(i + 1);
}

TEST(KeyedCurveTest, ReadsInAnyOrderUseTheKeysAroundX) {
  KeyedCurve curve;
  for (int k = 0; k <= 20; ++k) {
    const float x = static_cast<float>(k) / 20.0f;
    curve.AddKey(x * x, std::sin(3.0f * x));  // uneven spacing
  }
  std::vector<float> reads;
  for (float x = -0.1f; x < 1.1f; x += 0.013f) reads.push_back(x);
  for (float x = 1.05f; x > -0.05f; x -= 0.031f) reads.push_back(x);
  for (float x : {0.9f, 0.01f, 0.5f, 0.5f, 0.25f, 1.0f, 0.0f, 0.36f}) reads.push_back(x);  // keys, jumps
  for (float x : reads) ASSERT_EQ(curve.Evaluate(x), BetweenKeys(curve, x)) << x;
  curve.AddKey(0.3f, 5.0f);  // a key between those the last read used
  for (float x : {0.29f, 0.3f, 0.31f, 0.95f}) ASSERT_EQ(curve.Evaluate(x), BetweenKeys(curve, x)) << x;
  curve.Clear();
  curve.AddKey(0.0f, 1.0f);
  curve.AddKey(1.0f, 2.0f);
  ASSERT_EQ(curve.Evaluate(0.5f), BetweenKeys(curve, 0.5f));  // the previous read's keys are gone
}

// A curve keeps each key's slope between reads, and a new key or a new value changes its neighbours'
// slopes: keys added in a shuffled order, some replaced, the curve read all over after each.
TEST(KeyedCurveTest, EveryKeyAddedOrReplacedInAnyOrderReadsAsFromTheKeys) {
  uint32_t state = 7u;
  auto next = [&state](uint32_t n) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % n;
  };
  for (int round = 0; round < 30; ++round) {
    KeyedCurve curve;
    std::vector<int> order(24);
    for (int k = 0; k < 24; ++k) order[static_cast<size_t>(k)] = k;
    for (size_t k = order.size() - 1; k > 0; --k)
      std::swap(order[k], order[next(static_cast<uint32_t>(k + 1))]);
    for (size_t step = 0; step < order.size() + 8; ++step) {
      // After the shuffled keys, a few keys again with new values.
      const int k = step < order.size() ? order[step] : static_cast<int>(next(24));
      const float x = static_cast<float>(k) / 23.0f;
      curve.AddKey(x * x, std::sin(5.0f * x) + static_cast<float>(step));
      for (float at = -0.05f; at < 1.05f; at += 0.0173f)
        ASSERT_EQ(curve.Evaluate(at), BetweenKeys(curve, at))
            << "round " << round << " step " << step << " at " << at;
    }
  }
}

MotionPath& Route(std::vector<Vec3> points, const Vec3& at = Vec3(0.0f)) {
  cabin::SceneObject& o = cabin::CreateObject("Route");
  o.transform().SetPosition(at);
  auto& path = o.AddComponent<MotionPath>();
  path.controlPoints = std::move(points);
  path.Rebuild();
  return path;
}

TEST(MotionPathTest, NormalisedPositionsAreSharesOfTheLengthInWorldSpace) {
  cabin::Engine engine;
  // Sections of 10 and 30 m: half the parameter is only a quarter of the length.
  const Vec3 offset(100.0f, 5.0f, 0.0f);
  MotionPath& path = Route({{0, 0, 0}, {0, 0, 10}, {0, 0, 40}}, offset);
  EXPECT_FALSE(path.looping);
  EXPECT_NEAR(path.PointOnPath(0.5f).z, 10.0f, 1e-3f);
  EXPECT_FLOAT_EQ(path.PointOnPath(0.5f).x, offset.x);
  // Equal steps of the normalised position cover equal distances; equal steps of the parameter do not.
  const auto spread = [&](bool normalised) {
    float shortest = 1e9f, longest = 0.0f;
    Vec3 last = normalised ? path.PointOnNormalizedPath(0.0f) : path.PointOnPath(0.0f);
    for (int i = 1; i <= 50; ++i) {
      const float uv = static_cast<float>(i) / 50.0f;
      const Vec3 p = normalised ? path.PointOnNormalizedPath(uv) : path.PointOnPath(uv);
      shortest = std::min(shortest, glm::distance(p, last));
      longest = std::max(longest, glm::distance(p, last));
      last = p;
    }
    return longest / shortest;
  };
  EXPECT_LT(spread(true), 1.25f);
  EXPECT_GT(spread(false), 2.5f);
  EXPECT_NEAR(path.PointOnNormalizedPath(0.25f).z, 10.0f, 0.5f);
  const Vec3 end = path.PointOnNormalizedPath(1.0f);
  EXPECT_NEAR(glm::distance(end, offset + Vec3(0, 0, 40)), 0.0f, 1e-3f);
  const Vec3 dir = path.NormalOnNormalizedPath(0.5f);
  EXPECT_NEAR(dir.z, 1.0f, 1e-3f);
  EXPECT_NEAR(glm::length(dir), 1.0f, 1e-3f);
}

TEST(MotionPathTest, AClosedRouteIsKeyedAtBothEndsWithTheClosingDirection) {
  cabin::Engine engine;
  MotionPath& path = Route({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}, {0, 0, 0}});
  EXPECT_TRUE(path.looping);
  const Vec3 closing = glm::normalize(NodePathPoint(path.controlPoints, 1.0f) -
                                      NodePathPoint(path.controlPoints, 1.0f - 1.0f / 4.0f / 10.0f));
  for (KeyedCurve* lut : {&path.xLUT, &path.yLUT, &path.zLUT}) {
    ASSERT_GE(lut->size(), 2u);
    EXPECT_EQ(lut->key(0).first, 0.0f);
    EXPECT_EQ(lut->key(lut->size() - 1).first, 1.0f);
  }
  for (float at : {0.0f, 1.0f}) {
    const Vec3 dir(path.xLUT.Evaluate(at), path.yLUT.Evaluate(at), path.zLUT.Evaluate(at));
    EXPECT_NEAR(glm::distance(dir, closing), 0.0f, 1e-4f) << at;
  }
  EXPECT_NEAR(path.uvLUT.Evaluate(0.5f), 0.5f, 0.02f);  // equal sides
}

TEST(MotionPathTest, BadRoutesGetTheDefaultLineOrNoTable) {
  cabin::Engine engine;
  MotionPath& shortOne = Route({{4, 4, 4}});
  ASSERT_EQ(shortOne.controlPoints.size(), 2u);
  EXPECT_EQ(shortOne.controlPoints[0], Vec3(0, 0, -5));
  EXPECT_EQ(shortOne.controlPoints[1], Vec3(0, 0, 5));
  EXPECT_FALSE(shortOne.degenerate());
  MotionPath& samePoint = Route({{1, 2, 3}, {1, 2, 3}, {1, 2, 3}});
  EXPECT_TRUE(samePoint.degenerate());
  EXPECT_TRUE(std::isfinite(samePoint.PointOnNormalizedPath(0.5f).x));
  MotionPath& fewSamples = Route({{0, 0, 0}, {0, 0, 10}});
  EXPECT_EQ(fewSamples.samples, 10);
  fewSamples.samples = 0;
  fewSamples.Rebuild();
  EXPECT_EQ(fewSamples.samples, 2);
}

class FollowMotionPathTest : public ::testing::Test {
 protected:
  FollowMotionPath& Rider(MotionPath& path, float speed, bool loop, float start = 0.0f) {
    cabin::SceneObject& o = cabin::CreateObject("Rider");
    auto& ride = o.AddComponent<FollowMotionPath>();
    ride.motionPath = path;
    ride.speed = speed;
    ride.loop = loop;
    ride.startPosition = start;
    return ride;
  }
  cabin::Engine engine;
};

TEST_F(FollowMotionPathTest, GoesAtItsSpeedFacingTheWayItTravels) {
  MotionPath& path = Route({{0, 0, 0}, {0, 0, 10}, {0, 0, 100}});
  FollowMotionPath& ahead = Rider(path, 20.0f, false);
  FollowMotionPath& back = Rider(path, -20.0f, true, 0.9f);
  engine.RunFrames(150);  // 2.5 s: 125 physics steps of 0.02 s
  EXPECT_NEAR(ahead.uv, 0.5f, 0.01f);
  EXPECT_NEAR(ahead.transform().position().z, 50.0f, 1.5f);
  EXPECT_NEAR(ahead.transform().forward().z, 1.0f, 1e-3f);
  EXPECT_NEAR(back.uv, 0.4f, 0.01f);
  EXPECT_NEAR(back.transform().forward().z, -1.0f, 1e-3f);  // backwards, facing back
}

TEST_F(FollowMotionPathTest, WithoutALoopItStopsPastTheEndWithALoopItWraps) {
  MotionPath& path = Route({{0, 0, 0}, {0, 0, 50}, {0, 0, 100}});
  FollowMotionPath& once = Rider(path, 50.0f, false, 0.8f);
  FollowMotionPath& backwards = Rider(path, -50.0f, true, 0.1f);
  engine.RunFrames(1);
  float lowest = 1.0f;
  bool wrapped = false;
  float previous = backwards.uv;
  for (int i = 0; i < 60; ++i) {
    engine.RunFrames(1);
    if (backwards.uv > previous) {
      wrapped = true;
      EXPECT_LT(previous, 0.02f);
      EXPECT_GT(backwards.uv, 0.98f);
      EXPECT_LT(backwards.uv, 1.0f);
    }
    previous = backwards.uv;
    lowest = std::min(lowest, backwards.uv);
  }
  EXPECT_TRUE(wrapped);
  EXPECT_GE(lowest, 0.0f);
  EXPECT_FALSE(once.enabled());
  EXPECT_GT(once.uv, 1.0f);
  EXPECT_LT(once.uv, 1.02f);  // it stopped in the step that passed the end
  EXPECT_NEAR(once.transform().position().z, 100.0f, 0.5f);
}

TEST_F(FollowMotionPathTest, NoSpeedOrNoRouteLeavesThePropWhereItIs) {
  MotionPath& line = Route({{0, 0, 0}, {0, 0, 10}});
  MotionPath& point = Route({{5, 5, 5}, {5, 5, 5}});
  FollowMotionPath& nan = Rider(line, std::numeric_limits<float>::quiet_NaN(), true);
  FollowMotionPath& nowhere = Rider(point, 5.0f, true);
  nan.transform().SetPosition({1, 2, 3});
  nowhere.transform().SetPosition({4, 5, 6});
  cabin::SceneObject& lost = cabin::CreateObject("Lost");
  auto& noPath = lost.AddComponent<FollowMotionPath>();
  engine.RunFrames(30);
  EXPECT_EQ(nan.transform().position(), Vec3(1, 2, 3));
  EXPECT_EQ(nowhere.transform().position(), Vec3(4, 5, 6));
  EXPECT_EQ(nan.uv, 0.0f);
  EXPECT_FALSE(noPath.enabled());
}

}  // namespace
