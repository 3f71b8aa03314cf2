// The two self-contained camera movers: the positional jolt and the camera on a path.
#include <gtest/gtest.h>

#include "cabin/Engine.h"
#include "cabin/Scene.h"
#include "cockpit/CamCast.h"
#include "cockpit/CameraShake.h"

using namespace cabin;

namespace {

// Runs each camera mover for a counted number of frames in an engine of its own and compares the
// resulting transform with values worked out by hand. The jolt test depends on order: the camera
// is assigned first, then the component is switched on again, then the jolt is requested.
TEST(CameraShakeTest, AJoltEasesOutAndBackAndNoWorkTimeSwitchesItOffAfterOneStep) {
  Engine engine;
  SceneObject& cam = CreateObject("cam");
  cam.transform().SetLocalPosition(Vec3(1.0f, 2.0f, 3.0f));
  auto& shake = CreateObject("shake").AddComponent<CameraShake>();
  shake.camTransform = cam;
  // The component was added before it had a camera, so it is switched off and on to run its
  // enabling step again with the camera set.
  shake.SetEnabled(false);
  shake.SetEnabled(true);  // takes the rest position
  shake.worktime = 0.0f;
  shake.Randomizer();
  EXPECT_FLOAT_EQ(shake.shakeDuration, 0.1f);
  // The target lies within shakeAmount of the rest position, not of the origin; the small extra
  // allows for rounding.
  EXPECT_LE(glm::length(shake.randompos - Vec3(1.0f, 2.0f, 3.0f)), shake.shakeAmount + 1e-5f);
  engine.RunFrames(1);
  EXPECT_FALSE(shake.enabled()) << "no work time left";
  const Vec3 moved = cam.transform().localPosition();
  EXPECT_NE(moved, Vec3(1.0f, 2.0f, 3.0f)) << "that frame still moved the camera one step";
  engine.RunFrames(30);
  EXPECT_EQ(cam.transform().localPosition(), moved) << "switched off, it moves nothing more";
}

TEST(CameraShakeTest, TheCastCameraTravelsItsPathAndLooksAlongIt) {
  Engine engine;
  SceneObject& a = CreateObject("a");
  SceneObject& b = CreateObject("b");
  b.transform().SetPosition(Vec3(0.0f, 0.0f, 10.0f));
  SceneObject& c = CreateObject("c");
  c.transform().SetPosition(Vec3(0.0f, 0.0f, 20.0f));
  auto& cast = CreateObject("cast").AddComponent<CamCast>();
  cast.Path = {a, b, c};
  cast.speed = 0.5f;
  cast.lookLine = true;
  // 60 frames at speed 0.5 give 0.5 of the path. It is 20 units long, so the camera should be at z
  // = 10, the middle waypoint.
  engine.RunFrames(60);  // one second: half the path
  EXPECT_NEAR(cast.percent, 0.5f, 1e-4f);
  EXPECT_NEAR(cast.transform().position().z, 10.0f, 0.05f);
  EXPECT_NEAR(cast.transform().forward().z, 1.0f, 1e-3f) << "it faces along the path";
}

}  // namespace
