// The cached curve of a node path and the nearest-sample search over it must give the very floats the
// curve read live from the nodes gives: the seeded drives depend on every bit of them.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "cabin/Engine.h"
#include "cabin/Scene.h"
#include "road/CurveSamples.h"
#include "road/NodeCurve.h"
#include "road/NodePath.h"

using cabin::Vec3;

namespace {

// The nearest-sample search as the player car has always done it: straight over the live curve.
float LiveNearest(std::span<const Vec3> nodes, const Vec3& position) {
  float nearest = 0.0f;
  float nearestDistance = std::numeric_limits<float>::infinity();
  for (float t = 0.0f; t < 1.0f; t += 0.01f) {
    const Vec3 offset = position - NodePathPoint(nodes, t);
    const float distance = glm::dot(offset, offset);
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = t;
    }
  }
  return nearest;
}

struct NamedPath {
  std::string name;
  std::vector<Vec3> nodes;
};

std::vector<Vec3> Segment(std::initializer_list<float> bends) {
  std::vector<Vec3> nodes(11, Vec3(0.0f));
  for (int i = 0; i < 11; ++i) nodes[static_cast<size_t>(i)].z = 50.0f * static_cast<float>(i);
  size_t i = 3;
  for (float x : bends) nodes[i++].x = x;
  return nodes;
}

std::vector<Vec3> Ring(const Vec3& centre, float radius) {
  std::vector<Vec3> ring;
  for (int k = 0; k <= 8; ++k) {
    const float a = static_cast<float>(k % 8) / 8.0f * 6.2831853f;
    ring.push_back(centre + Vec3(std::cos(a) * radius, k % 2 == 0 ? 0.0f : 1.2f, std::sin(a) * radius));
  }
  return ring;
}

std::vector<NamedPath> Paths() {
  const float nan = std::nanf("");
  return {
      {"straight segment", Segment({})},
      {"bent segment", Segment({6.0f, -4.0f, 9.0f, 2.0f})},
      {"shifted back by a segment",
       [] {
         std::vector<Vec3> nodes = Segment({6.0f, -4.0f, 9.0f, 2.0f});
         for (Vec3& n : nodes) n.z -= 500.0f;
         return nodes;
       }()},
      // The ends come back next to each other: samples far apart in t are near in space.
      {"hairpin", {{0, 0, 0}, {0, 0, 200}, {30, 0, 260}, {60, 0, 200}, {60, 0, 0}}},
      {"closed ring", Ring({48, 0, 140}, 22.0f)},
      {"two nodes", {{0, 0, 0}, {0, 0, 10}}},
      {"one node", {{3, 4, 5}}},
      {"all nodes in one place", {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}},
      {"a node that is not a number", {{0, 0, 0}, {0, 0, 50}, {nan, 0, 100}, {0, 0, 150}}},
      {"far from the origin",
       [] {
         std::vector<Vec3> nodes = Segment({6.0f, -4.0f});
         for (Vec3& n : nodes) n += Vec3(1e5f, 0.0f, -3e5f);
         return nodes;
       }()},
  };
}

// Where a car may be asked about: a drive along the path and off it, then jumps about.
std::vector<Vec3> Positions(std::span<const Vec3> nodes) {
  std::vector<Vec3> at;
  for (int k = 0; k <= 240; ++k) {
    const float t = static_cast<float>(k) / 200.0f - 0.1f;  // a little before the start to past the end
    const float side = 3.0f * std::sin(static_cast<float>(k) * 0.21f);
    at.push_back(NodePathPoint(nodes, t) + Vec3(side, 0.5f, 0.0f));
  }
  for (int i = 0; i < CurveSamples::kCount; i += 7)
    at.push_back(NodePathPoint(nodes, CurveSamples::Parameter(i)));
  // Jumps: end to start and back, far away, and positions that are not numbers.
  at.push_back(NodePathPoint(nodes, 1.0f));
  at.push_back(NodePathPoint(nodes, 0.0f));
  at.push_back(NodePathPoint(nodes, 0.97f) + Vec3(0.0f, 0.0f, 3.0f));
  at.push_back({1e4f, -2e4f, 3e4f});
  at.push_back({0.0f, 0.0f, 2.5f});  // half way between two samples of a straight path: a tie
  at.push_back({0.0f, 0.0f, 252.5f});
  at.push_back({std::nanf(""), 0.0f, 0.0f});
  at.push_back({std::numeric_limits<float>::infinity(), 0.0f, 0.0f});
  at.push_back(NodePathPoint(nodes, 0.5f));
  return at;
}

TEST(CurveSamplesTest, NearestIsTheFullSearchAnswerForEveryPathAndPosition) {
  for (const NamedPath& path : Paths()) {
    SCOPED_TRACE(path.name);
    NodeCurve curve;
    CurveSamples samples;
    curve.Refresh(path.nodes);
    samples.Follow(curve);
    for (const Vec3& p : Positions(path.nodes)) {
      const float expected = LiveNearest(path.nodes, p);
      ASSERT_EQ(samples.NearestByFullSearch(p), expected) << p.x << " " << p.y << " " << p.z;
      ASSERT_EQ(samples.Nearest(p), expected) << p.x << " " << p.y << " " << p.z;
    }
  }
}

TEST(CurveSamplesTest, SamplesAreTheCarsSinglePrecisionSteps) {
  int i = 0;
  for (float t = 0.0f; t < 1.0f; t += 0.01f) ASSERT_EQ(CurveSamples::Parameter(i++), t);
  EXPECT_EQ(i, CurveSamples::kCount);
  EXPECT_GT(CurveSamples::Parameter(CurveSamples::kCount - 1), 0.99f);
}

// Node objects under a turned, scaled segment: the cached curve must match the live one bit for bit,
// and must notice every kind of change.
class NodeCurveObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    road_ = &cabin::CreateObject("Road");
    segment_ = &cabin::CreateObject("Segment", road_);
    segment_->transform().SetPosition({12.0f, 0.5f, -3.0f});
    segment_->transform().SetEulerAngles({0.0f, 17.0f, 0.0f});
    segment_->transform().SetLocalScale(Vec3(1.0f, 1.0f, 1.25f));
    for (const Vec3& p : Segment({6.0f, -4.0f, 9.0f, 2.0f})) AddNode(p);
  }
  void AddNode(const Vec3& local) {
    cabin::SceneObject& node = cabin::CreateObject("Node", segment_);
    node.transform().SetLocalPosition(local);
    path_.push_back(node);
  }
  void ExpectSameAsLive(const NodeCurve& curve) {
    for (float t : {-0.1f, 0.0f, 0.013f, 0.25f, 0.5f, 0.77f, 0.99f, 0.9999993f, 1.0f, 1.2f, std::nanf("")})
      EXPECT_TRUE(SameBits(curve.Point(t), NodePathPoint(path_, t))) << t;
    EXPECT_EQ(std::bit_cast<uint32_t>(curve.Length()), std::bit_cast<uint32_t>(NodePathLength(path_)));
  }

  cabin::Engine engine_;
  cabin::SceneObject* road_ = nullptr;
  cabin::SceneObject* segment_ = nullptr;
  NodePath path_;
};

TEST_F(NodeCurveObjects, FollowsTheNodesThroughEveryChange) {
  NodeCurve curve;
  EXPECT_TRUE(curve.Refresh(path_));
  ExpectSameAsLive(curve);
  EXPECT_FALSE(curve.Refresh(path_));  // nothing moved
  const uint64_t version = curve.version();

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const std::vector<Change> changes = {
      {"the road shifted back",
       [&] {
         segment_->transform().Translate({0.0f, 0.0f, -500.0f});
       }},
      {"the segment turned",
       [&] {
         segment_->transform().SetEulerAngles({0.0f, -8.0f, 0.0f});
       }},
      {"one node moved",
       [&] {
         path_[4]->transform().SetLocalPosition({1.0f, 0.0f, 200.0f});
       }},
      {"a node more",
       [&] {
         AddNode({0.0f, 0.0f, 550.0f});
       }},
      {"a node less", [&] { path_.pop_back(); }},
      {"the road's parent moved",
       [&] {
         road_->transform().Translate({3.0f, 0.0f, 40.0f});
       }},
      {"a node moved under another parent",
       [&] { path_[2]->transform().SetParent(&road_->transform(), false); }},
      {"the other parent moved", [&] { road_->transform().SetLocalScale(Vec3(1.0f, 1.5f, 1.0f)); }},
      {"the node back among the others",
       [&] { path_[2]->transform().SetParent(&segment_->transform(), false); }},
      {"the segment stretched", [&] { segment_->transform().SetLocalScale(Vec3(1.0f, 1.0f, 1.5f)); }},
      {"the segment put under another parent",
       [&] {
         cabin::SceneObject& holder = cabin::CreateObject("Holder");
         holder.transform().SetPosition({0.0f, 2.0f, 0.0f});
         segment_->transform().SetParent(&holder.transform(), false);
       }},
      {"the new parent turned",
       [&] {
         segment_->transform().parent()->SetEulerAngles({0.0f, 30.0f, 0.0f});
       }},
      {"a node swapped for another",
       [&] {
         cabin::SceneObject& other = cabin::CreateObject("Node", segment_);
         other.transform().SetLocalPosition({-2.0f, 0.0f, 310.0f});
         path_[6] = other;
       }},
      {"another path",
       [&] {
         path_.clear();
         for (const Vec3& p : Ring({48, 0, 140}, 22.0f)) AddNode(p);
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.apply();
    EXPECT_TRUE(curve.Refresh(path_));
    ExpectSameAsLive(curve);
    EXPECT_FALSE(curve.Refresh(path_));
  }
  EXPECT_EQ(curve.version(), version + changes.size());
}

// What moves no node, or moves one back to its very bits, is no change, however it is noticed.
TEST_F(NodeCurveObjects, WhatMovesNoNodeIsNoChange) {
  NodeCurve curve;
  curve.Refresh(path_);
  const uint64_t version = curve.version();
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"a node turned",
       [&] {
         path_[3]->transform().SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
       }},
      {"a node given its own place again",
       [&] { path_[4]->transform().SetLocalPosition(path_[4]->transform().localPosition()); }},
      {"a node moved and moved back",
       [&] {
         const Vec3 was = path_[5]->transform().localPosition();
         path_[5]->transform().SetLocalPosition(was + Vec3(1.0f, 0.0f, 0.0f));
         path_[5]->transform().SetLocalPosition(was);
       }},
      {"the segment moved and moved back",
       [&] {
         segment_->transform().Translate({0.0f, 0.0f, -500.0f});
         segment_->transform().Translate({0.0f, 0.0f, 500.0f});
       }},
      {"a sibling of the nodes moved",
       [&] {
         cabin::CreateObject("Bird", segment_).transform().SetLocalPosition({1, 2, 3});
       }},
  };
  for (const auto& [what, apply] : changes) {
    SCOPED_TRACE(what);
    apply();
    EXPECT_FALSE(curve.Refresh(path_));
    ExpectSameAsLive(curve);
  }
  EXPECT_EQ(curve.version(), version);
}

// Nodes deeper in the scene than the curve keeps links for, and nodes under several parents, are read
// every time: a move at the top of a deep chain, or of any one of the parents, still shows.
TEST_F(NodeCurveObjects, DeepChainsAndMixedParentsStillShowEveryMove) {
  cabin::SceneObject* top = &cabin::CreateObject("Top");
  cabin::SceneObject* below = top;
  for (int level = 0; level < 12; ++level) {
    below = &cabin::CreateObject("Level", below);
    below->transform().SetLocalPosition({0.5f, 0.0f, 1.0f});
  }
  segment_->transform().SetParent(&below->transform(), false);
  NodeCurve curve;
  EXPECT_TRUE(curve.Refresh(path_));
  top->transform().Translate({0.0f, 0.0f, 7.0f});
  EXPECT_TRUE(curve.Refresh(path_));
  ExpectSameAsLive(curve);
  EXPECT_FALSE(curve.Refresh(path_));

  segment_->transform().SetParent(nullptr, false);
  cabin::SceneObject& aside = cabin::CreateObject("Aside");
  path_[7]->transform().SetParent(&aside.transform(), false);
  EXPECT_TRUE(curve.Refresh(path_));
  ExpectSameAsLive(curve);
  aside.transform().Translate({4.0f, 0.0f, 0.0f});
  EXPECT_TRUE(curve.Refresh(path_));
  ExpectSameAsLive(curve);
}

// The same curve refreshed from plain points between node reads must not take the points for nodes.
TEST_F(NodeCurveObjects, PointsBetweenNodeReadsAreNoNodes) {
  NodeCurve curve;
  curve.Refresh(path_);
  const std::vector<Vec3> points = {{0, 0, 0}, {0, 0, 10}};
  EXPECT_TRUE(curve.Refresh(points));
  EXPECT_TRUE(curve.Refresh(path_));
  ExpectSameAsLive(curve);
}

TEST(NodeCurveTest, ChangesAreTheBitsOfThePoints) {
  const float nan = std::nanf("");
  NodeCurve curve;
  const std::vector<Vec3> a = {{0.0f, 0.0f, 0.0f}, {0.0f, nan, 10.0f}};
  EXPECT_TRUE(curve.Refresh(a));
  EXPECT_FALSE(curve.Refresh(a)) << "a NaN that stays the same NaN is no change";
  // The curve's arithmetic can tell a negative zero from a positive one.
  const std::vector<Vec3> b = {{-0.0f, 0.0f, 0.0f}, {0.0f, nan, 10.0f}};
  EXPECT_TRUE(curve.Refresh(b));
  EXPECT_TRUE(SameBits(curve.Point(0.3f), NodePathPoint(b, 0.3f)));
  EXPECT_TRUE(curve.Refresh(std::span<const Vec3>()));
  EXPECT_TRUE(curve.empty());
  EXPECT_EQ(curve.Point(0.5f), Vec3(0.0f));
  EXPECT_EQ(curve.Length(), 0.0f);
}

TEST_F(NodeCurveObjects, ADestroyedNodeReadsAsTheOriginAsTheLiveCurveReadsIt) {
  NodeCurve curve;
  curve.Refresh(path_);
  cabin::Destroy(*path_[5].Get());
  engine_.RunFrames(1);
  ASSERT_FALSE(path_[5]);
  EXPECT_TRUE(curve.Refresh(path_));
  ExpectSameAsLive(curve);
  // A new node in its place, where the destroyed one stood: read afresh, not taken for the old one.
  cabin::SceneObject& fresh = cabin::CreateObject("Node", segment_);
  fresh.transform().SetLocalPosition({7.0f, 0.0f, 250.0f});
  path_[5] = fresh;
  EXPECT_TRUE(curve.Refresh(path_));
  ExpectSameAsLive(curve);
}

TEST_F(NodeCurveObjects, SamplesFollowTheCurveWhenItMovesUnderADrivingCar) {
  NodeCurve curve;
  CurveSamples samples;
  Vec3 car = NodePathPoint(path_, 0.0f);
  for (int frame = 0; frame < 400; ++frame) {
    if (frame == 250) {
      // Past half way the road and the car shift back together.
      segment_->transform().Translate({0.0f, 0.0f, -500.0f});
      car.z -= 500.0f;
    }
    curve.Refresh(path_);
    samples.Follow(curve);
    std::vector<Vec3> live;
    for (const auto& node : path_) live.push_back(node->transform().position());
    ASSERT_EQ(samples.Nearest(car), LiveNearest(live, car)) << frame;
    car += Vec3(0.02f * std::sin(static_cast<float>(frame) * 0.1f), 0.0f, 1.6f);
  }
}

}  // namespace
