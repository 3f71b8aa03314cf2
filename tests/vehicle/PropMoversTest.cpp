// The two simple movers: follower's fixed rate of the curve parameter, and Move's glide from point
// to point.
#include <gtest/gtest.h>

#include <vector>

#include "cabin/Engine.h"
#include "cabin/Scene.h"
#include "vehicle/Move.h"
#include "vehicle/follower.h"

using cabin::Vec3;

namespace {

TEST(FollowerTest, SectionsOfDifferentLengthTakeEqualTimeAndARoundTakesTenSeconds) {
  cabin::Engine engine;
  NodePath path;
  for (const Vec3& p : {Vec3(0, 0, 0), Vec3(0, 0, 10), Vec3(0, 0, 100)}) {
    cabin::SceneObject& node = cabin::CreateObject("Node");
    node.transform().SetPosition(p);
    path.push_back(node);
  }
  cabin::SceneObject& bird = cabin::CreateObject("Bird");
  auto& flying = bird.AddComponent<follower>();
  flying.path = path;
  engine.RunFrames(1);
  EXPECT_EQ(bird.transform().position(), Vec3(0, 0, 0));
  engine.RunFrames(300);  // five seconds: half the parameter, the middle node
  EXPECT_NEAR(bird.transform().position().z, 10.0f, 0.3f);
  EXPECT_NEAR(flying.percent, 0.5f + 0.1f / 60.0f, 1e-3f);
  engine.RunFrames(300);  // the long section in the same five seconds, then round again
  EXPECT_LT(flying.percent, 0.01f);
  EXPECT_NEAR(bird.transform().position().z, 100.0f, 1.0f);

  cabin::SceneObject& lost = cabin::CreateObject("Lost");
  lost.transform().SetPosition({3, 3, 3});
  lost.AddComponent<follower>();  // no path: stays put rather than jumping to the origin
  engine.RunFrames(10);
  EXPECT_EQ(lost.transform().position(), Vec3(3, 3, 3));
}

TEST(MoveTest, GlidesOnePercentAFrameAndGoesRoundItsPoints) {
  cabin::Engine engine;
  cabin::SceneObject& bus = cabin::CreateObject("Bus");
  auto& glide = bus.AddComponent<Move>();
  glide.points = {{10, 0, 0}, {10, 0, 10}, {0, 0, 0}};
  glide.orients = {{0, 90, 0}, {0, 0, 0}};
  glide.accuracy = 0.5f;
  engine.RunFrames(1);
  EXPECT_EQ(glide.targetPos, Vec3(10, 0, 0));
  EXPECT_NEAR(bus.transform().localPosition().x, 0.1f, 1e-5f);  // 1 % of the way
  std::vector<int> visited;
  for (int i = 0; i < 3000; ++i) {
    engine.RunFrames(1);
    if (visited.empty() || visited.back() != glide.indexp) visited.push_back(glide.indexp);
  }
  // Round and round: 0, 1, 2, 0, 1, ... and the orientation index wraps at its own count.
  ASSERT_GE(visited.size(), 5u);
  for (size_t i = 0; i < visited.size(); ++i) EXPECT_EQ(visited[i], static_cast<int>(i % 3));
  EXPECT_LT(glide.indexo, 2);

  cabin::SceneObject& idle = cabin::CreateObject("Idle");
  auto& nothing = idle.AddComponent<Move>();
  engine.RunFrames(1);
  EXPECT_FALSE(nothing.enabled());
}

}  // namespace
