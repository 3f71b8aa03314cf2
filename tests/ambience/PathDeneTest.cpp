// The steady loop along waypoints: its speed in metres per second whatever the node spacing, the
// wrap after a lap, and no division by nothing on a loop without length or a paused frame.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ambience/pathDene.h"
#include "cabin/Engine.h"
#include "cabin/Scene.h"
#include "cabin/Time.h"

using cabin::Vec3;

namespace {

NodePath Loop(const std::vector<Vec3>& points) {
  NodePath path;
  for (const Vec3& p : points) {
    cabin::SceneObject& node = cabin::CreateObject("Waypoint");
    node.transform().SetPosition(p);
    path.push_back(node);
  }
  return path;
}

// A closed loop whose sections differ a lot in length: 10, 60, 10 and 60 m.
const std::vector<Vec3> kRectangle = {{0, 0, 0}, {10, 0, 0}, {10, 0, 60}, {0, 0, 60}, {0, 0, 0}};

TEST(PathDeneTest, MovesAtASteadySpeedAndWrapsAfterALap) {
  cabin::Engine engine;
  cabin::SceneObject& cabinObject = cabin::CreateObject("Gondola");
  auto& ride = cabinObject.AddComponent<pathDene>();
  ride.waypointArray = Loop(kRectangle);
  ride.percentsPerSecond = 0.25f;
  engine.RunFrames(2);  // start, and onto the path
  EXPECT_NEAR(ride.pathLength, NodePathLength(ride.waypointArray), 1e-3f);
  EXPECT_GT(ride.pathLength, 140.0f);  // the curve rounds the corners out a little
  EXPECT_FLOAT_EQ(ride.pathVelocity, ride.pathLength * 0.25f);

  Vec3 last = cabinObject.transform().position();
  float slowest = 1e9f, fastest = 0.0f;
  bool wrapped = false;
  float previous = ride.currentPathPercent;
  for (int frame = 0; frame < 60 * 5; ++frame) {
    engine.RunFrames(1);
    const Vec3 now = cabinObject.transform().position();
    const float speed = glm::length(now - last) * 60.0f;
    last = now;
    if (ride.currentPathPercent < previous) {
      wrapped = true;
      EXPECT_GT(previous, 0.95f);
      EXPECT_LT(ride.currentPathPercent, 0.05f);
      EXPECT_GE(ride.currentPathPercent, 0.0f);
      previous = ride.currentPathPercent;
      continue;  // the frame of the wrap measures across the joint
    }
    previous = ride.currentPathPercent;
    slowest = std::min(slowest, speed);
    fastest = std::max(fastest, speed);
  }
  EXPECT_TRUE(wrapped);  // a lap takes four seconds
  // Within a tenth of the loop's speed on long and short sections alike (a plain step along the
  // parameter would go six times faster on the long sides than on the short ones).
  EXPECT_GT(slowest, ride.pathVelocity * 0.9f);
  EXPECT_LT(fastest, ride.pathVelocity * 1.1f);
}

TEST(PathDeneTest, ALoopWithoutLengthOrAPausedFrameStaysFinite) {
  cabin::Engine engine;
  cabin::SceneObject& still = cabin::CreateObject("Still");
  auto& onAPoint = still.AddComponent<pathDene>();
  onAPoint.waypointArray = Loop({{3, 4, 5}, {3, 4, 5}, {3, 4, 5}});
  cabin::SceneObject& paused = cabin::CreateObject("Paused");
  auto& frozen = paused.AddComponent<pathDene>();
  frozen.waypointArray = Loop(kRectangle);
  cabin::SceneObject& empty = cabin::CreateObject("Empty");
  empty.transform().SetPosition({7, 0, 7});
  auto& nothing = empty.AddComponent<pathDene>();

  engine.RunFrames(30);
  EXPECT_EQ(onAPoint.pathLength, 0.0f);
  EXPECT_TRUE(std::isfinite(onAPoint.currentPathPercent));
  EXPECT_EQ(still.transform().position(), Vec3(3, 4, 5));
  EXPECT_EQ(empty.transform().position(), Vec3(7, 0, 7));
  EXPECT_EQ(nothing.currentPathPercent, 0.0f);

  const float before = frozen.currentPathPercent;
  cabin::Time::SetTimeScale(0.0f);
  engine.RunFrames(10);
  cabin::Time::SetTimeScale(1.0f);
  EXPECT_EQ(frozen.currentPathPercent, before);
  EXPECT_TRUE(std::isfinite(paused.transform().position().x));
}

}  // namespace
