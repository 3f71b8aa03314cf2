// The camera shaker adds its offsets on top of other motion and takes them back.
#include <gtest/gtest.h>

#include "cabin/CameraShaker.h"
#include "cabin/Engine.h"
#include "cabin/Scene.h"

using namespace cabin;

namespace {

TEST(CameraShakerTest, OneOffShakeRisesThenDiesAndLeavesTheCameraWhereItWas) {
  Engine engine;
  SceneObject& cam = CreateObject("Camera");
  cam.transform().SetLocalPosition(Vec3(0, 1.2f, 0));
  auto& shaker = cam.AddComponent<CameraShaker>();
  EXPECT_EQ(CameraShaker::Instance(), &shaker);
  ASSERT_NE(shaker.ShakeOnce(4.0f, 5.0f, 0.1f, 2.0f), nullptr);
  engine.RunFrames(30);
  EXPECT_GT(glm::length(cam.transform().localPosition() - Vec3(0, 1.2f, 0)), 1e-3f);
  engine.RunFrames(120);  // past fade-in + fade-out
  EXPECT_EQ(shaker.activeShakes(), 0);
  engine.RunFrames(1);
  EXPECT_NEAR(glm::length(cam.transform().localPosition() - Vec3(0, 1.2f, 0)), 0.0f, 1e-5f);
}

TEST(CameraShakerTest, RunningShakeFollowsItsMagnitudeAndSurvivesOtherMotion) {
  Engine engine;
  SceneObject& cam = CreateObject("Camera");
  auto& shaker = cam.AddComponent<CameraShaker>();
  ShakeInstance* s = shaker.StartShake(0.0f, 1.0f, 1.0f);
  ASSERT_NE(s, nullptr);
  engine.RunFrames(90);
  EXPECT_NEAR(glm::length(cam.transform().localPosition()), 0.0f, 1e-6f) << "magnitude 0 does not tremble";
  s->magnitude = 2.0f;
  engine.RunFrames(10);
  // Someone else moves the camera; the shake stays an offset around the new place.
  cam.transform().SetLocalPosition(cam.transform().localPosition() + Vec3(0, 0, 5));
  engine.RunFrames(1);
  EXPECT_NEAR(cam.transform().localPosition().z, 5.0f, 0.5f);
  shaker.SetEnabled(false);
  EXPECT_NEAR(cam.transform().localPosition().x, 0.0f, 1e-5f);
  EXPECT_NEAR(cam.transform().localPosition().z, 5.0f, 1e-5f);
}

}  // namespace
