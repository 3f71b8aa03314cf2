// Keyboard, gamepad and mouse on a desktop end in the touch controls' operations: one press (one
// ShowCtrl) however long a key is held.
#include <gtest/gtest.h>

#include "ControlsFixture.h"

using cabin::GamepadAxis;
using cabin::Input;
using cabin::Key;

namespace {

struct KeyCase {
  const char* name;
  Key key;
  int mode;
};

class HeldKeyTest : public ControlsFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(HeldKeyTest, HoldingAKeyIsOnePressAndOneShowCtrl) {
  ProfileStore::SetInt(ProfileKey::Steering, GetParam().mode);
  Build();
  HoldKey(GetParam().key, 90);
  EXPECT_EQ(host->CountOf("ShowCtrl"), 1);
  ReleaseKey(GetParam().key);
  HoldKey(GetParam().key, 5);
  EXPECT_EQ(host->CountOf("ShowCtrl"), 2);
  EXPECT_EQ(host->calls.size(), 2u) << "nothing but ShowCtrl reaches the host";
}

INSTANTIATE_TEST_SUITE_P(Keys, HeldKeyTest,
                         ::testing::Values(KeyCase{"W", Key::W, 0}, KeyCase{"Up", Key::Up, 1},
                                           KeyCase{"S", Key::S, 0}, KeyCase{"Down", Key::Down, 2},
                                           KeyCase{"A", Key::A, 2}, KeyCase{"Left", Key::Left, 2},
                                           KeyCase{"D", Key::D, 2}, KeyCase{"Right", Key::Right, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsFixture, KeysDriveTheSameInputsAsThePedals) {
  ProfileStore::SetInt(ProfileKey::Steering, 2);
  Build();
  HoldKey(Key::W, 1);
  EXPECT_EQ(car->MotorInput, 1.0f);
  HoldKey(Key::Up, 1);  // a second gas key while the first is held is no new press
  ReleaseKey(Key::W);
  EXPECT_EQ(car->MotorInput, 1.0f) << "Up still holds the gas";
  ReleaseKey(Key::Up);
  EXPECT_EQ(car->MotorInput, 0.0f);
  HoldKey(Key::A, 60);
  EXPECT_LT(car->steerInput, -0.99f);
  EXPECT_EQ(host->CountOf("ShowCtrl"), 2);
}

TEST_F(ControlsFixture, ArrowKeysDoNotSteerOutsideArrowMode) {
  Build();  // tilt
  HoldKey(Key::A, 30);
  EXPECT_EQ(host->CountOf("ShowCtrl"), 0);
  EXPECT_FALSE(inputs->pressingLeft);
}

TEST_F(ControlsFixture, ShowCtrlIsCalledBeforeThePressTakesEffect) {
  // A host that looks at the car when it is told: the gas must not be on yet.
  struct Peeking : cabin::PublisherHost {
    PathFollover** car;
    std::vector<float> seen;
    explicit Peeking(PathFollover** c) : car(c) {}
    void Call(std::string_view, const std::vector<std::string>&) override { seen.push_back((*car)->MotorInput); }
  };
  auto peeking = std::make_unique<Peeking>(&car);
  Peeking* p = peeking.get();
  cabin::Services::SetPublisherHost(std::move(peeking));
  Build();
  HoldKey(Key::W, 3);
  ASSERT_EQ(p->seen.size(), 1u);
  EXPECT_EQ(p->seen[0], 0.0f);
}

TEST_F(ControlsFixture, GamepadTriggersArePedalsWithoutChatter) {
  Build();
  Input::SetGamepadConnected(true);
  Input::SetAxis(GamepadAxis::TriggerRight, 0.8f);
  engine.RunFrames(5);
  EXPECT_EQ(car->MotorInput, 1.0f);
  Input::SetAxis(GamepadAxis::TriggerRight, 0.4f);  // eased off a little: still held
  engine.RunFrames(5);
  Input::SetAxis(GamepadAxis::TriggerRight, 0.6f);
  engine.RunFrames(5);
  EXPECT_EQ(host->CountOf("ShowCtrl"), 1);
  Input::SetAxis(GamepadAxis::TriggerRight, 0.1f);
  engine.RunFrames(1);
  EXPECT_EQ(car->MotorInput, 0.0f);
  Input::SetAxis(GamepadAxis::TriggerLeft, 1.0f);
  engine.RunFrames(1);
  EXPECT_EQ(car->brakeInput, -1.0f);
  EXPECT_EQ(host->CountOf("ShowCtrl"), 2);
}

TEST_F(ControlsFixture, TiltModeOnADesktopTiltsWithTheGamepadStick) {
  Build();
  Input::SetGamepadConnected(true);
  Input::SetAxis(GamepadAxis::LeftX, -1.0f);
  engine.RunFrames(1);
  EXPECT_NEAR(car->steerInput, -1.0f, 1e-5f) << "full stick is full lock";
}

TEST_F(ControlsFixture, TiltModeOnADesktopTiltsWithTheMouseOnceItMoved) {
  Input::SetMousePosition({960.0f, 500.0f});
  Build();
  engine.RunFrames(1);
  EXPECT_EQ(car->steerInput, 0.0f);
  Input::SetMousePosition({1900.0f, 500.0f});
  engine.RunFrames(1);
  EXPECT_NEAR(car->steerInput, 1.0f, 1e-5f);
}

TEST(DesktopControlsTilt, MouseDistanceFromTheCentreMapsToTilt) {
  struct Row {
    float x, expected;
  } rows[] = {{960, 0.0f}, {1824, 1.0f / 3.0f}, {1920, 1.0f / 3.0f}, {0, -1.0f / 3.0f}, {1392, 1.0f / 6.0f}, {744, -1.0f / 12.0f}};
  for (const Row& r : rows) EXPECT_NEAR(DesktopControls::MouseTilt(r.x, 1920.0f), r.expected, 1e-5f) << r.x;
  EXPECT_EQ(DesktopControls::MouseTilt(100.0f, 0.0f), 0.0f);
}

TEST_F(ControlsFixture, CommandKeys) {
  Build();
  HoldKey(Key::F, 3);
  EXPECT_TRUE(car->flash);
  ReleaseKey(Key::F);
  HoldKey(Key::R, 3);
  EXPECT_EQ(radio->calls, 1);
  ReleaseKey(Key::R);
  HoldKey(Key::Escape, 3);
  ReleaseKey(Key::Escape);
  HoldKey(Key::P, 2);
  EXPECT_EQ(hud->pauseCalls, 2);
  EXPECT_EQ(host->calls.size(), 0u) << "none of these is a control press";
}

TEST_F(ControlsFixture, F1TogglesTheControlsList) {
  Build();
  cabin::SceneObject& help = Child("ControlsHelp");
  EXPECT_FALSE(help.activeSelf());
  HoldKey(Key::F1, 10);
  EXPECT_TRUE(help.activeSelf()) << "once per key press, not per frame";
  ReleaseKey(Key::F1);
  HoldKey(Key::F1, 1);
  EXPECT_FALSE(help.activeSelf());
}

TEST_F(ControlsFixture, OnScreenPedalHeldWithTheMouseIsOnePress) {
  Build();
  // The gas pedal stands 150 units left of the bottom-right corner, 50 up, 250 high.
  const cabin::Vec2 onGas(1920.0f - 150.0f, 150.0f);
  Input::SetMousePosition(onGas);
  Input::SetMouseButton(0, true);
  engine.RunFrames(45);
  EXPECT_EQ(car->MotorInput, 1.0f);
  EXPECT_EQ(host->CountOf("ShowCtrl"), 1);
  Input::SetMouseButton(0, false);
  engine.RunFrames(1);
  EXPECT_EQ(car->MotorInput, 0.0f);
}

TEST_F(ControlsFixture, TwoFingersOnOnePedalAreOnePressAndBothMustLift) {
  Build();
  const cabin::Vec2 onBrake(1920.0f - 370.0f, 150.0f);  // tilt mode would move it; wheel mode keeps it right
  inputs->ChangeSteer(1);
  engine.RunFrames(1);
  Input::PointerDown(1, onBrake);
  engine.RunFrames(1);
  Input::PointerDown(2, onBrake + cabin::Vec2(20.0f, 10.0f));
  engine.RunFrames(1);
  EXPECT_EQ(host->CountOf("ShowCtrl"), 1);
  Input::PointerUp(1, onBrake);
  engine.RunFrames(1);
  EXPECT_EQ(car->brakeInput, -1.0f) << "the second finger still holds it";
  Input::PointerUp(2, onBrake);
  engine.RunFrames(1);
  EXPECT_EQ(car->brakeInput, 0.0f);
}

}  // namespace
