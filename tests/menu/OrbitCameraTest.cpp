// The garage's orbiting camera: drag, pitch limits, pinch and the distance clamp.
#include <gtest/gtest.h>

#include "cabin/Engine.h"
#include "cabin/Input.h"
#include "cabin/Scene.h"
#include "menu/OrbitCamera.h"

namespace {

// The fixture stands an orbiting camera 8 units from a target at the origin and drives it with
// simulated mouse and finger input. Tests set the camera's public angles and distances directly,
// run frames so that it reads the input and applies its limits, then check the fields or the
// position. Input is shared by the whole process, so it is reset before and after each test.
class OrbitCameraTest : public ::testing::Test {
 protected:
  OrbitCameraTest() {
    cabin::Input::Reset();
    target = &cabin::CreateObject("Target");
    cabin::SceneObject& eye = cabin::CreateObject("Eye");
    eye.transform().SetPosition({0.0f, 0.0f, -8.0f});
    camera = &eye.AddComponent<OrbitCamera>();
    // Set before the first frame, in which the camera measures its starting distance from the
    // target.
    camera->TargetLookAt = target;
    engine.RunFrames(1);
  }
  ~OrbitCameraTest() override { cabin::Input::Reset(); }
  cabin::Engine engine;
  cabin::SceneObject* target = nullptr;
  OrbitCamera* camera = nullptr;
};

TEST_F(OrbitCameraTest, StartsFromWhereItStandsAndGlidesToItsDistance) {
  EXPECT_FLOAT_EQ(camera->startingDistance, 8.0f);
  EXPECT_TRUE(camera->Work);
  EXPECT_FLOAT_EQ(camera->DistanceMax, 4.4f);
  engine.RunFrames(120);
  EXPECT_NEAR(glm::length(camera->transform().position()), 4.4f, 0.05f);
}

TEST_F(OrbitCameraTest, ATenPixelDragTurnsFiftyDegrees) {
  // Starts inside the 15 to 70 degree limits, so that the sideways drag can be seen to leave the
  // pitch alone.
  camera->mouseY = 20.0f;
  cabin::Input::SetMousePosition({100.0f, 300.0f});
  cabin::Input::SetMouseButton(0, true);
  // This frame takes in the press position; the next one then sees a move of exactly 10 pixels, at
  // 5 degrees each.
  engine.RunFrames(1);
  const float yaw = camera->mouseX;
  cabin::Input::SetMousePosition({110.0f, 300.0f});
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(camera->mouseX - yaw, 50.0f);
  EXPECT_FLOAT_EQ(camera->mouseY, 20.0f);
  cabin::Input::SetMousePosition({110.0f, 301.0f});
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(camera->mouseY, 15.0f) << "dragging up lowers the pitch, down to the limit";
}

TEST_F(OrbitCameraTest, PitchIsHeldWithinItsLimits) {
  struct Case {
    float set, after;
  };
  // A full turn is taken off before limiting: 380 becomes 20, while 95 is cut to 70.
  for (const Case c : {Case{6.0f, 15.0f}, Case{20.0f, 20.0f}, Case{95.0f, 70.0f}, Case{380.0f, 20.0f}}) {
    camera->mouseY = c.set;
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(camera->mouseY, c.after) << c.set;
  }
}

TEST_F(OrbitCameraTest, APinchZoomsAndKeepsTheDragStill) {
  cabin::Input::PointerDown(1, {100.0f, 100.0f});
  cabin::Input::PointerDown(2, {200.0f, 100.0f});
  // Both fingers must be down for a frame first, to give the spread a gap to be measured from.
  engine.RunFrames(1);
  camera->desiredDistance = 4.0f;
  camera->DistanceMin = 1.0f;
  camera->MouseWheelSensitivity = 0.005f;
  cabin::Input::SetMouseButton(0, true);
  const float yaw = camera->mouseX;
  cabin::Input::PointerMove(1, {90.0f, 100.0f});  // the fingers spread by 10 pixels
  cabin::Input::SetMousePosition({300.0f, 100.0f});
  engine.RunFrames(1);
  EXPECT_TRUE(camera->Zooming);
  // The gap grows from 100 to 110 pixels, and 10 times 0.005 is 0.05, so 4.0 becomes 3.95. The
  // minimum of 1 keeps the clamp out of it.
  EXPECT_FLOAT_EQ(camera->desiredDistance, 3.95f) << "spreading moves closer";
  EXPECT_FLOAT_EQ(camera->mouseX, yaw) << "no turning while zooming";
}

TEST_F(OrbitCameraTest, CrossedDistanceLimitsGiveTheMinimumBelowItAndTheMaximumOtherwise) {
  camera->DistanceMin = 6.0f;
  camera->DistanceMax = 4.0f;
  cabin::Input::PointerDown(1, {100.0f, 100.0f});
  cabin::Input::PointerDown(2, {200.0f, 100.0f});
  engine.RunFrames(1);
  for (float start : {2.0f, 5.0f, 9.0f}) {
    camera->desiredDistance = start;
    // Moves the finger to where it already is: the gap stays the same, so only the clamp changes
    // the distance.
    cabin::Input::PointerMove(1, {100.0f, 100.0f});
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(camera->desiredDistance, start < 6.0f ? 6.0f : 4.0f) << start;
  }
}

TEST_F(OrbitCameraTest, AFrozenCameraReadsNoInputAndStandsStill) {
  camera->Work = false;
  const cabin::Vec3 before = camera->transform().position();
  // A yaw that would carry the camera elsewhere if it still followed its angles.
  camera->mouseX = 90.0f;
  cabin::Input::SetMouseButton(0, true);
  cabin::Input::SetMousePosition({500.0f, 300.0f});
  engine.RunFrames(30);
  EXPECT_EQ(camera->transform().position(), before);
  EXPECT_FLOAT_EQ(camera->mouseX, 90.0f);
}

}  // namespace
