// The on-screen wheel driven through the UI's real pointer path (mouse and touches).
#include <gtest/gtest.h>

#include <cmath>

#include "ControlsFixture.h"

using cabin::Input;
using cabin::Vec2;

namespace {

class WheelTest : public ControlsFixture {
 protected:
  void SetUp() override {
    ControlsFixture::SetUp();
    ProfileStore::SetInt(ProfileKey::Steering, 1);
    Build();
    wheel = Child("SteeringWheel").GetComponent<SteeringWheel>();
    engine.RunFrames(1);  // the wheel's own start
    centre = wheel->centerPoint;
  }
  // A point on a circle round the wheel centre; 0 degrees is the top, 90 the right.
  Vec2 At(float degreesFromTop, float radius = 150.0f) const {
    const float r = degreesFromTop * cabin::kDeg2Rad;
    return centre + Vec2(std::sin(r), std::cos(r)) * radius;
  }
  void Down(Vec2 p) {
    Input::SetMousePosition(p);
    Input::SetMouseButton(0, true);
    engine.RunFrames(1);
  }
  void Move(Vec2 p) {
    Input::SetMousePosition(p);
    engine.RunFrames(1);
  }
  void Up(Vec2 p) {
    Input::SetMousePosition(p);
    Input::SetMouseButton(0, false);
    engine.RunFrames(1);
  }
  SteeringWheel* wheel = nullptr;
  Vec2 centre{0.0f};
};

TEST_F(WheelTest, CentreIsTheMiddleOfTheWheelImageOnScreen) {
  // Placed 280, 270 from the bottom-left corner on a canvas that is one unit per pixel here.
  EXPECT_NEAR(centre.x, 280.0f, 0.5f);
  EXPECT_NEAR(centre.y, 270.0f, 0.5f);
}

TEST_F(WheelTest, DraggingThroughTheTopFromLeftToRightTurnsItClockwiseUpToFullLock) {
  Down(At(-90.0f));
  EXPECT_TRUE(wheel->wheelBeingHeld);
  float last = wheel->wheelAngle;
  for (float a = -80.0f; a <= 90.0f; a += 10.0f) {
    Move(At(a));
    EXPECT_GT(wheel->wheelAngle, last - 1e-3f) << "at " << a;
    last = wheel->wheelAngle;
  }
  EXPECT_NEAR(wheel->wheelAngle, 180.0f, 0.5f);
  for (float a = 100.0f; a <= 170.0f; a += 10.0f) Move(At(a));
  EXPECT_FLOAT_EQ(wheel->wheelAngle, 200.0f) << "clamped at full lock";
  EXPECT_GT(car->steerInput, 0.99f);
}

TEST_F(WheelTest, TheOtherWayRoundTurnsItAnticlockwiseAndClampsAtMinusFullLock) {
  Down(At(90.0f));
  for (float a = 80.0f; a >= -170.0f; a -= 10.0f) Move(At(a));
  EXPECT_FLOAT_EQ(wheel->wheelAngle, -200.0f);
}

TEST_F(WheelTest, TouchesNearTheHubDoNotTurnIt) {
  Down(At(-90.0f, 15.0f));
  for (float a = -60.0f; a <= 90.0f; a += 30.0f) Move(At(a, 18.0f));
  EXPECT_FLOAT_EQ(wheel->wheelAngle, 0.0f);
  // Coming out of the dead zone starts from the angle last seen, not from where the press began.
  Move(At(100.0f, 120.0f));
  EXPECT_NEAR(wheel->wheelAngle, 10.0f, 0.5f);
}

TEST_F(WheelTest, AFingerWorksLikeTheMouse) {
  Input::PointerDown(1, At(-90.0f));
  engine.RunFrames(1);
  Input::PointerMove(1, At(0.0f));
  engine.RunFrames(1);
  EXPECT_NEAR(wheel->wheelAngle, 90.0f, 0.5f);
  Input::PointerUp(1, At(0.0f));
  engine.RunFrames(1);
  EXPECT_FALSE(wheel->wheelBeingHeld);
}

TEST_F(WheelTest, ReleasedAtFullLockItIsStraightAgainAfterOneSecond) {
  wheel->wheelAngle = 200.0f;
  engine.RunFrames(30);
  EXPECT_NEAR(wheel->wheelAngle, 100.0f, 0.1f);
  EXPECT_NEAR(Child("SteeringWheel").transform().localEulerAngles().z, 260.0f, 0.1f)
      << "the image turns clockwise with the angle";
  engine.RunFrames(30);
  EXPECT_NEAR(wheel->wheelAngle, 0.0f, 1e-3f);
  engine.RunFrames(1);
  EXPECT_EQ(wheel->wheelAngle, 0.0f) << "lands on zero, never overshoots";
}

TEST_F(WheelTest, HeldWheelDoesNotSpringBack) {
  Down(At(-90.0f));
  Move(At(0.0f));
  engine.RunFrames(60);
  EXPECT_NEAR(wheel->wheelAngle, 90.0f, 0.5f);
  Up(At(0.0f));
  engine.RunFrames(60);
  EXPECT_NEAR(wheel->wheelAngle, 0.0f, 1e-3f);
}

}  // namespace
