// The path curve that the player car, the traffic and the path movers share.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cabin/Engine.h"
#include "cabin/Scene.h"
#include "road/NodePath.h"

using cabin::Vec3;

namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

const std::vector<Vec3> kBent = {{0, 0, 0}, {2, 0, 100}, {-3, 1, 250}, {1, 0, 400}, {0, 0, 500}};

TEST(NodePathCurve, PassesThroughEveryNodeAtEqualParameterSteps) {
  const float s = static_cast<float>(kBent.size() - 1);
  for (size_t i = 0; i < kBent.size(); ++i)
    ExpectNear(NodePathPoint(kBent, static_cast<float>(i) / s), kBent[i]);
}

TEST(NodePathCurve, ParameterIsShareOfSectionsNotOfLength) {
  // The first section is 10 long, the second 90: t = 0.5 is the middle node, not the middle of the length.
  const std::vector<Vec3> uneven = {{0, 0, 0}, {0, 0, 10}, {0, 0, 100}};
  ExpectNear(NodePathPoint(uneven, 0.5f), {0, 0, 10});
}

TEST(NodePathCurve, MatchesTheSplineBetweenNodes) {
  // Section 1 of kBent at u = 0.5, from the control points p0, p1, p2, p3.
  const Vec3 a = kBent[0], b = kBent[1], c = kBent[2], d = kBent[3];
  const float u = 0.5f;
  const Vec3 expected = 0.5f * ((-a + 3.0f * b - 3.0f * c + d) * (u * u * u) +
                                (2.0f * a - 5.0f * b + 4.0f * c - d) * (u * u) + (-a + c) * u + 2.0f * b);
  ExpectNear(NodePathPoint(kBent, 1.5f / 4.0f), expected);
}

TEST(NodePathCurve, OpenEndsAreMirrored) {
  // With the mirrored end points a straight, evenly spaced path is a straight line at constant pace.
  const std::vector<Vec3> line = {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}};
  ExpectNear(NodePathPoint(line, 0.25f), {0, 0, 5});
  ExpectNear(NodePathPoint(line, 0.9f), {0, 0, 18});
}

TEST(NodePathCurve, AboveOneContinuesTheLastSection) {
  const std::vector<Vec3> line = {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}};
  ExpectNear(NodePathPoint(line, 1.1f), {0, 0, 22});
  ExpectNear(NodePathPoint(line, 1.5f), {0, 0, 30});
  // A bent path keeps its last section's cubic past the end instead of stopping at the last node.
  const Vec3 past = NodePathPoint(kBent, 1.01f);
  EXPECT_GT(past.z, 500.0f);
}

TEST(NodePathCurve, ClosedPathIsSmoothThroughTheJoint) {
  const std::vector<Vec3> loop = {{0, 0, 0}, {10, 0, 10}, {0, 0, 20}, {-10, 0, 10}, {0, 0, 0}};
  const float e = 1e-3f;
  const Vec3 after = (NodePathPoint(loop, e) - NodePathPoint(loop, 0.0f)) / e;
  const Vec3 before = (NodePathPoint(loop, 1.0f) - NodePathPoint(loop, 1.0f - e)) / e;
  ExpectNear(glm::normalize(after), glm::normalize(before), 0.02f);
  // The same nodes opened by a hair get mirrored ends and a corner at the joint.
  std::vector<Vec3> open = loop;
  open.back().x = 1e-3f;
  const Vec3 openAfter = (NodePathPoint(open, e) - NodePathPoint(open, 0.0f)) / e;
  const Vec3 openBefore = (NodePathPoint(open, 1.0f) - NodePathPoint(open, 1.0f - e)) / e;
  EXPECT_GT(glm::length(glm::normalize(openAfter) - glm::normalize(openBefore)), 0.5f);
}

TEST(NodePathCurve, DegenerateInputStaysInsideThePath) {
  EXPECT_EQ(NodePathPoint(std::vector<Vec3>{}, 0.5f), Vec3(0.0f));
  EXPECT_EQ(NodePathPoint(std::vector<Vec3>{{1, 2, 3}}, 0.5f), Vec3(1, 2, 3));
  const std::vector<Vec3> line = {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}};
  ExpectNear(NodePathPoint(line, -0.1f), {0, 0, -2});  // backward along the first section
  const Vec3 nan = NodePathPoint(line, std::nanf(""));
  EXPECT_TRUE(std::isnan(nan.z));
}

TEST(NodePathCurve, LengthSumsTwentyStepsPerNode) {
  const std::vector<Vec3> line = {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}};
  EXPECT_NEAR(NodePathLength(line), 20.0f, 1e-3f);
  float dense = 0.0f;
  for (int k = 0; k < 100; ++k)
    dense += glm::length(NodePathPoint(kBent, (k + 1) / 100.0f) - NodePathPoint(kBent, k / 100.0f));
  EXPECT_NEAR(NodePathLength(kBent), dense, 0.01f);
  EXPECT_EQ(NodePathLength(std::vector<Vec3>{}), 0.0f);
}

TEST(NodePathCurve, ObjectNodesAreReadLiveAndPlaceMovesOnlyPosition) {
  cabin::Engine engine;
  cabin::SceneObject& segment = cabin::CreateObject("Segment");
  NodePath path;
  for (const Vec3& p : kBent) {
    cabin::SceneObject& node = cabin::CreateObject("Node", &segment);
    node.transform().SetLocalPosition(p);
    path.push_back(node);
  }
  ExpectNear(NodePathPoint(path, 0.6f), NodePathPoint(kBent, 0.6f));
  segment.transform().SetPosition({0, 0, -500});
  ExpectNear(NodePathPoint(path, 0.6f), NodePathPoint(kBent, 0.6f) + Vec3(0, 0, -500), 1e-3f);
  EXPECT_NEAR(NodePathLength(path), NodePathLength(kBent), 1e-2f);

  cabin::SceneObject& car = cabin::CreateObject("Car");
  car.transform().SetEulerAngles({0, 30, 0});
  const cabin::Quat turned = car.transform().rotation();
  PlaceOnNodePath(car.transform(), path, 0.25f);
  ExpectNear(car.transform().position(), Vec3(2, 0, -400), 1e-3f);
  EXPECT_EQ(car.transform().rotation(), turned);
}

}  // namespace
