// The touch controls: steering modes and their layout, the three kinds of steering, pedals, cruise
// control and the scrape recovery.
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "cabin/Time.h"
#include "cabin/render/Camera.h"
#include "cabin/ui/Graphic.h"
#include "cabin/ui/RectTransform.h"
#include "vehicle/ButtonPress.h"
#include "vehicle/ButtonRelease.h"

using cabin::Vec2;

namespace {

// One row gives a stored mode, the controls that must then be visible or active, and the marker
// object at which the brake must stand.
struct ModeCase {
  const char* name;
  int stored;  // -1: no "Steering" key at all
  bool wheel, arrows, tilt;
  const char* brakePlace;
};

class SteeringModeTest : public ControlsFixture, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(SteeringModeTest, StoredModeShowsItsControlsAndPlacesTheBrake) {
  const ModeCase& c = GetParam();
  // The row with -1 writes nothing, so it tests the default, which must match the row for mode 0.
  if (c.stored >= 0) ProfileStore::SetInt(ProfileKey::Steering, c.stored);
  Build();
  EXPECT_EQ(Child("SteeringWheel").activeSelf(), c.wheel);
  EXPECT_EQ(Child("Arrows").activeSelf(), c.arrows);
  EXPECT_EQ(inputs->SteerwithWheel, c.wheel);
  EXPECT_EQ(inputs->steerAccelerator, c.tilt);
  const auto& brake = cabin::RectTransform::Of(Child("BrakePedal"));
  const auto& place = cabin::RectTransform::Of(Child(c.brakePlace));
  // Anchor and offset are both compared: the same offset from another corner of the screen would
  // be a different place.
  EXPECT_EQ(brake.anchorMin(), place.anchorMin());
  EXPECT_EQ(brake.anchoredPosition(), place.anchoredPosition());
}

// A stored number outside the known modes, here 7, must behave like mode 2 and not leave the
// player without steering.
INSTANTIATE_TEST_SUITE_P(Modes, SteeringModeTest,
                         ::testing::Values(ModeCase{"NoKey", -1, false, false, true, "brakeLeftPos"},
                                           ModeCase{"Tilt", 0, false, false, true, "brakeLeftPos"},
                                           ModeCase{"Wheel", 1, true, false, false, "brakeRightPos"},
                                           ModeCase{"Arrows", 2, false, true, false, "brakeRightPos"},
                                           ModeCase{"Unknown", 7, false, true, false, "brakeRightPos"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The mode changes on controls that are already built, so visibility and brake place must follow
// the call itself, without a new Build() or a frame.
TEST_F(ControlsFixture, OptionsCanSwitchTheModeDuringTheDriveAndTheBrakeFollows) {
  Build();
  inputs->ChangeSteer(1);
  EXPECT_TRUE(Child("SteeringWheel").activeSelf());
  EXPECT_EQ(cabin::RectTransform::Of(Child("BrakePedal")).anchoredPosition(),
            cabin::RectTransform::Of(Child("brakeRightPos")).anchoredPosition());
  inputs->ChangeSteer(0);
  EXPECT_FALSE(Child("SteeringWheel").activeSelf());
  EXPECT_EQ(cabin::RectTransform::Of(Child("BrakePedal")).anchorMin(), Vec2(0.0f, 0.0f))
      << "tilt: bottom left";
}

TEST_F(ControlsFixture, BothArrowsHeldSteerLeft) {
  ProfileStore::SetInt(ProfileKey::Steering, 2);
  Build();
  // Both arrows stay down from here; left wins until it is released, and right then takes over
  // without a new press.
  inputs->RightPressed();
  inputs->LeftPressed();
  engine.RunFrames(60);
  EXPECT_LT(car->steerInput, -0.99f);
  inputs->LeftReleased();
  // The blend has to cross from -1 to 1, twice the usual way. 60 frames would only reach about
  // 0.989 and miss the 0.99 below; 90 reach about 0.999.
  engine.RunFrames(90);
  EXPECT_GT(car->steerInput, 0.99f) << "the right arrow is still held";
  inputs->RightReleased();
  engine.RunFrames(60);
  EXPECT_NEAR(car->steerInput, 0.0f, 0.01f);
}

// Each frame covers 5/60 of what is left, not of the whole: from 0 towards 1 the steering goes to
// 0.083, then to 0.160.
TEST_F(ControlsFixture, ArrowSteeringBlendsRatherThanJumps) {
  ProfileStore::SetInt(ProfileKey::Steering, 2);
  Build();
  inputs->RightPressed();
  engine.RunFrames(1);
  EXPECT_NEAR(car->steerInput, 5.0f / 60.0f, 1e-4f) << "one frame blends a twelfth of the way";
}

TEST_F(ControlsFixture, TiltOfAboutTwentyDegreesIsAlreadyFullLockAndMoreGoesPastIt) {
  Build();  // no key: tilt
  // The steering is three times the sideways part of the acceleration: 0.34, the sine of about 20
  // degrees, gives 1.02, and -0.5 below gives -1.5.
  cabin::Input::SetAcceleration({0.34f, 0.0f, -0.94f});
  engine.RunFrames(1);
  EXPECT_GE(car->steerInput, 1.0f);
  cabin::Input::SetAcceleration({-0.5f, 0.0f, -0.87f});
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(car->steerInput, -1.5f) << "tilt is not clamped";
}

TEST_F(ControlsFixture, WheelModeSteersWithTheWheelAngle) {
  ProfileStore::SetInt(ProfileKey::Steering, 1);
  Build();
  auto* wheel = Child("SteeringWheel").GetComponent<SteeringWheel>();
  wheel->wheelAngle = 100.0f;
  // A wheel that is let go turns back to straight; marking it as held keeps the 100 degrees, half
  // of its 200-degree lock.
  wheel->wheelBeingHeld = true;
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(car->steerInput, 0.5f);
}

TEST_F(ControlsFixture, NothingSteersDuringAScrapeRecovery) {
  ProfileStore::SetInt(ProfileKey::Steering, 2);
  Build();
  car->SteerCover = true;
  // A value that neither control would give: the left arrow pulls towards -1 and the tilt below
  // asks for 1.5, so any leak through the recovery shows.
  car->steerInput = 0.3f;
  inputs->LeftPressed();
  engine.RunFrames(10);
  EXPECT_FLOAT_EQ(car->steerInput, 0.3f);
  // Changes mode in the middle of the recovery, so that the tilt is shown to be held off as well
  // as the arrows.
  inputs->ChangeSteer(0);
  cabin::Input::SetAcceleration({0.5f, 0.0f, -0.8f});
  engine.RunFrames(10);
  EXPECT_FLOAT_EQ(car->steerInput, 0.3f);
  car->SteerCover = false;
  // One frame is enough because tilt is not blended: 0.5 times 3 is there at once.
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(car->steerInput, 1.5f) << "control returns once the recovery is over";
}

TEST_F(ControlsFixture, PedalsSetTheCarInputsUntilReleased) {
  Build();
  inputs->GasPressed();
  inputs->BrakePressed();
  // Half a second of frames shows that the inputs stay set without further calls from the pedals.
  engine.RunFrames(30);
  EXPECT_EQ(car->MotorInput, 1.0f);
  EXPECT_EQ(car->brakeInput, -1.0f);
  inputs->GasReleased();
  inputs->BrakeReleased();
  // No frame runs in between: the release itself clears the inputs.
  EXPECT_EQ(car->MotorInput, 0.0f);
  EXPECT_EQ(car->brakeInput, 0.0f);
}

TEST_F(ControlsFixture, BrakeSwitchesCruiseControlOffOnlyWhenItIsOn) {
  Build();
  // A minimum speed of 10 means cruise control is off; any cruise speed, such as the 85 below,
  // means it is on.
  car->MinSpeed = 10.0f;
  inputs->BrakePressed();
  inputs->BrakeReleased();
  EXPECT_EQ(hud->cruiseCalls, 0) << "cruise off: the HUD is not toggled (that would switch it on)";
  car->MinSpeed = 85.0f;
  inputs->BrakePressed();
  EXPECT_EQ(hud->cruiseCalls, 1);
  EXPECT_EQ(car->MinSpeed, 10.0f);
}

// The two components take turns: a press enables one and disables the other, a release does the
// reverse, so they never turn the pedal against each other.
TEST_F(ControlsFixture, PedalTipsForwardWhilePressedAndBackWhenLetGo) {
  Build();
  cabin::SceneObject& pedal = Child("GasPedal");
  auto* press = pedal.GetComponent<ButtonPress>();
  auto* release = pedal.GetComponent<ButtonRelease>();
  inputs->GasPressed();
  EXPECT_TRUE(press->enabled());
  EXPECT_FALSE(release->enabled());
  engine.RunFrames(12);  // 0.2 s at 100 degrees a second: half way
  EXPECT_NEAR(pedal.transform().localEulerAngles().x, 20.0f, 0.5f);
  // 32 frames at this rate would make 53 degrees, so the reading of 40 shows that the turn stops
  // at its end.
  engine.RunFrames(20);
  EXPECT_NEAR(pedal.transform().localEulerAngles().x, 40.0f, 0.01f);
  EXPECT_FALSE(press->enabled()) << "switches itself off at 40 degrees";
  inputs->GasReleased();
  EXPECT_TRUE(release->enabled());
  EXPECT_FALSE(press->enabled());
  engine.RunFrames(30);
  const float x = pedal.transform().localEulerAngles().x;
  // Euler angles wrap, so a pedal a hair behind its rest position reads just under 360 instead of
  // just under 0.
  EXPECT_TRUE(x < 0.01f || x > 359.99f) << x;
  EXPECT_FALSE(release->enabled());
}

TEST_F(ControlsFixture, HeldIconsLightGreenAndGoBackToWhite) {
  ProfileStore::SetInt(ProfileKey::Steering, 2);
  Build();
  const auto colour = [&](const char* path) { return Child(path).GetComponent<cabin::Graphic>()->color; };
  inputs->GasPressed();
  inputs->LeftPressed();
  EXPECT_EQ(colour("GasPedal"), cabin::Vec4(0, 1, 0, 1));
  EXPECT_EQ(colour("Arrows/LeftArrow"), cabin::Vec4(0, 1, 0, 1));
  // The arrow that is not held must stay white, so each button lights only its own icon.
  EXPECT_EQ(colour("Arrows/RightArrow"), cabin::Vec4(1));
  inputs->GasReleased();
  inputs->LeftReleased();
  EXPECT_EQ(colour("GasPedal"), cabin::Vec4(1));
  EXPECT_EQ(colour("Arrows/LeftArrow"), cabin::Vec4(1));
}

TEST_F(ControlsFixture, LeavingArrowModeLetsGoOfAHeldArrow) {
  ProfileStore::SetInt(ProfileKey::Steering, 2);
  Build();
  inputs->LeftPressed();
  // The arrow button disappears with its mode, so its release can no longer arrive; the mode
  // change has to clear the held state.
  inputs->ChangeSteer(0);
  inputs->ChangeSteer(2);
  // Were the arrow still held, 60 frames would bring the steering to about -0.995.
  engine.RunFrames(60);
  EXPECT_FALSE(inputs->pressingLeft);
  EXPECT_NEAR(car->steerInput, 0.0f, 0.01f) << "an arrow whose button vanished must not stay held";
}

}  // namespace

namespace {

TEST_F(ControlsFixture, FlashLastsAFifthOfASecondAndTheFirstTimerToEndClearsIt) {
  Build();
  inputs->SellektorAc();
  EXPECT_TRUE(car->flash);
  engine.RunFrames(6);  // 0.1 s
  inputs->SellektorAc();
  EXPECT_TRUE(car->flash);
  // 13 frames are about 0.217 s, past the first timer's 0.2 s but before the second's end at 0.3
  // s, so the second flash is cut short.
  engine.RunFrames(7);  // the first timer has run out
  EXPECT_FALSE(car->flash);
  cabin::Time::SetTimeScale(0.0f);
  inputs->SellektorAc();
  engine.RunFrames(30);
  EXPECT_TRUE(car->flash) << "game time: a paused game holds the flash";
  // The time scale is shared by the whole program; left at 0 it would stop game time for later
  // tests as well.
  cabin::Time::SetTimeScale(1.0f);
}

TEST_F(ControlsFixture, FreeDetachesTheMainCameraWhereItIs) {
  Build();
  // Moves the car off the origin so that the eye's local and world positions differ. Detaching it
  // with only its local position kept would throw it some 40 units back.
  car->transform().SetPosition({2.0f, 0.0f, 40.0f});
  cabin::SceneObject& eye = cabin::CreateObject("Eye", &car->gameObject());
  eye.transform().SetLocalPosition({-0.4f, 1.2f, 0.1f});
  // Marks this camera as the main one, which is the one Free() detaches.
  eye.AddComponent<cabin::Camera>().isMain = true;
  const cabin::Vec3 before = eye.transform().position();
  inputs->Free();
  EXPECT_EQ(eye.transform().parent(), nullptr);
  EXPECT_NEAR(glm::length(eye.transform().position() - before), 0.0f, 1e-5f);
}

}  // namespace
