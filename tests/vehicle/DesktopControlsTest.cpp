// Keyboard, gamepad and mouse on a desktop end in the touch controls' operations: one press (one
// ShowCtrl) however long a key is held.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ControlsFixture.h"
#include "cabin/ui/Text.h"

using cabin::GamepadAxis;
using cabin::Input;
using cabin::Key;

namespace {

// One row names the key to hold and the "Steering" value stored before the controls are built; the
// name becomes the suffix of the generated test.
struct KeyCase {
  const char* name;
  Key key;
  // The steering keys use mode 2 because only the arrow buttons count as control presses there; in
  // modes 0 and 1 a steering key would give no ShowCtrl at all.
  int mode;
};

class HeldKeyTest : public ControlsFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(HeldKeyTest, HoldingAKeyIsOnePressAndOneShowCtrl) {
  ProfileStore::SetInt(ProfileKey::Steering, GetParam().mode);
  Build();
  // 90 frames are 1.5 s, so a press repeated per frame or after a short delay would show up in the
  // count.
  HoldKey(GetParam().key, 90);
  EXPECT_EQ(host->CountOf("ShowCtrl"), 1);
  ReleaseKey(GetParam().key);
  // The second hold checks that letting go arms the key again; the count must go from 1 to 2, not
  // stay at 1.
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
  // Each frame leaves 11/12 of the way still to go, so after 60 frames about 0.005 is missing and
  // the steering stands near -0.995.
  HoldKey(Key::A, 60);
  EXPECT_LT(car->steerInput, -0.99f);
  // W and Up overlap and make one press together; A is the other.
  EXPECT_EQ(host->CountOf("ShowCtrl"), 2);
}

struct SteerCase {
  const char* name;
  int mode;
  float afterFifthOfASecond;  // steering after the key was held 0.2 s
  int showCtrl;               // only the arrow buttons are control presses
};

class ArrowKeySteeringTest : public ControlsFixture, public ::testing::WithParamInterface<SteerCase> {};

// The same key is followed through three different ways of steering: a lean, a turning wheel and a
// blend. The early reading tells them apart, the one after a second must be the same for all.
TEST_P(ArrowKeySteeringTest, SteersInEveryModeAndLetsGoSmoothly) {
  const SteerCase& c = GetParam();
  ProfileStore::SetInt(ProfileKey::Steering, c.mode);
  Build();
  HoldKey(Key::Left, 12);
  // The tolerance is smaller than one frame of the tilt (1/24, about 0.042) or of the wheel (7.5
  // of 200 degrees, 0.0375), so a hold counted one frame wrong fails there. The arrows should
  // stand at about -0.65.
  EXPECT_NEAR(car->steerInput, c.afterFifthOfASecond, 0.03f);
  HoldKey(Key::Left, 48);
  EXPECT_NEAR(car->steerInput, -1.0f, 0.01f) << "full lock after a second";
  ReleaseKey(Key::Left);
  // The arrows' blend takes a twelfth off in a frame, from about -0.99 to -0.91, so -0.8 leaves
  // room for the first frame of the return but not for a jump.
  EXPECT_LT(car->steerInput, -0.8f) << "no jump back to straight";
  // After 90 frames the blend has about 0.0004 of the lock left, just inside the 1e-3 allowed
  // below; 60 frames would leave about 0.005 and fail.
  engine.RunFrames(90);
  EXPECT_NEAR(car->steerInput, 0.0f, 1e-3f);  // the arrows' blend only nears straight
  EXPECT_EQ(host->CountOf("ShowCtrl"), c.showCtrl);
}

// Tilt leans to full lock in 0.4 s; the wheel turns 450 degrees a second of its 200-degree lock; the
// arrow buttons blend the steering in at 5 per second.
INSTANTIATE_TEST_SUITE_P(Modes, ArrowKeySteeringTest,
                         ::testing::Values(SteerCase{"Tilt", 0, -0.5f, 0}, SteerCase{"Wheel", 1, -0.45f, 0},
                                           SteerCase{"Arrows", 2,
                                                     -1.0f + std::pow(1.0f - 5.0f / 60.0f, 12.0f), 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsFixture, KeysTakeTheTiltFromTheMouseUntilItMovesAgain) {
  Input::SetMousePosition({960.0f, 500.0f});
  Build();
  // The tilt from the mouse tops out at 1824 on a 1920 wide screen, so 1900 is full lock.
  Input::SetMousePosition({1900.0f, 500.0f});
  engine.RunFrames(1);
  ASSERT_NEAR(car->steerInput, 1.0f, 1e-5f);
  // The mouse stays at 1900 throughout, so only the key can bring the steering to the other side.
  HoldKey(Key::A, 60);
  EXPECT_NEAR(car->steerInput, -1.0f, 1e-5f);
  ReleaseKey(Key::A);
  engine.RunFrames(60);
  EXPECT_NEAR(car->steerInput, 0.0f, 1e-5f) << "the resting mouse does not snap the tilt back";
  // 1392 is half way from the centre at 960 to the end of the range at 1824, hence 0.5 below.
  Input::SetMousePosition({1392.0f, 500.0f});
  engine.RunFrames(1);
  EXPECT_NEAR(car->steerInput, 0.5f, 1e-5f);
}

TEST_F(ControlsFixture, InSeatModeTheArrowsMoveTheSeatInsteadOfDriving) {
  ProfileStore::SetInt(ProfileKey::Steering, 2);
  Build();
  cabin::SceneObject& seatControls = cabin::CreateObject("SeatHud", canvasObject);
  // An active SeatControls object is what turns the keys over to the seat; deactivating it further
  // down gives them back to the car.
  keys->SeatControls = seatControls;
  struct Case {
    Key key;
    // The value the HUD is told on the press: 2 and -2 for up and down, -1 and 1 for left and
    // right. A release is told as 0.
    int direction;
  };
  for (const Case& c :
       {Case{Key::Up, 2}, Case{Key::Down, -2}, Case{Key::Left, -1}, Case{Key::Right, 1}, Case{Key::W, 2}}) {
    HoldKey(c.key, 20);
    ReleaseKey(c.key);
    // Stops the test before the index size() - 2 wraps round when fewer than two moves were
    // recorded.
    ASSERT_GE(hud->seatMoves.size(), 2u);
    EXPECT_EQ(hud->seatMoves[hud->seatMoves.size() - 2], c.direction);
    EXPECT_EQ(hud->seatMoves.back(), 0);
  }
  EXPECT_EQ(hud->seatMoves.size(), 10u) << "one press and one release per key";
  EXPECT_EQ(car->MotorInput, 0.0f);
  EXPECT_FALSE(inputs->pressingLeft || inputs->PressingRight);
  EXPECT_EQ(host->CountOf("ShowCtrl"), 0);

  // Leaving seat mode with an arrow held lets go of the seat; the key then drives again.
  Input::SetKey(Key::Up, true);
  engine.RunFrames(2);
  // The key is not touched here: the gas must come on from the same hold that was moving the seat.
  seatControls.SetActive(false);
  engine.RunFrames(2);
  EXPECT_EQ(hud->seatMoves.back(), 0);
  EXPECT_EQ(car->MotorInput, 1.0f);
}

TEST_F(ControlsFixture, ShowCtrlIsCalledBeforeThePressTakesEffect) {
  // A host that looks at the car when it is told: the gas must not be on yet.
  struct Peeking : cabin::PublisherHost {
    // A pointer to the fixture's pointer, because this host is made before Build(); the car is
    // looked up only when a call arrives.
    PathFollover** car;
    std::vector<float> seen;
    explicit Peeking(PathFollover** c) : car(c) {}
    // Records on every call whatever its name, so the single entry expected at the end also rules
    // out any other call.
    void Call(std::string_view, const std::vector<std::string>&) override {
      seen.push_back((*car)->MotorInput);
    }
  };
  auto peeking = std::make_unique<Peeking>(&car);
  // Ownership moves to Services on the next line; this plain pointer is kept to read the record
  // afterwards and must not be deleted.
  Peeking* p = peeking.get();
  cabin::Services::SetPublisherHost(std::move(peeking));
  Build();
  HoldKey(Key::W, 3);
  ASSERT_EQ(p->seen.size(), 1u);
  EXPECT_EQ(p->seen[0], 0.0f);
}

// Press and release have different thresholds: 0.8 presses, 0.4 still holds and 0.1 lets go.
TEST_F(ControlsFixture, GamepadTriggersArePedalsWithoutChatter) {
  Build();
  Input::SetGamepadConnected(true);
  Input::SetAxis(GamepadAxis::TriggerRight, 0.8f);
  engine.RunFrames(5);
  EXPECT_EQ(car->MotorInput, 1.0f);
  Input::SetAxis(GamepadAxis::TriggerRight, 0.4f);  // eased off a little: still held
  engine.RunFrames(5);
  // With a single threshold between 0.4 and 0.6 the trigger would have been let go and pressed
  // anew here, and the count would be 2.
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

// No mode is stored, so the controls start in tilt mode. The stick acts within one frame, without
// the gradual lean that a key gives.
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

// The tilt is the distance from the centre over 90 % of the half width, times a third, and is held
// at a third beyond that. On 1920 the range is 864: 744 gives -216 / 864 / 3 = -1/12, while 0
// would give more than a third and is held at -1/3.
TEST(DesktopControlsTilt, MouseDistanceFromTheCentreMapsToTilt) {
  struct Row {
    float x, expected;
  } rows[] = {{960, 0.0f},       {1824, 1.0f / 3.0f}, {1920, 1.0f / 3.0f},
              {0, -1.0f / 3.0f}, {1392, 1.0f / 6.0f}, {744, -1.0f / 12.0f}};
  for (const Row& r : rows) EXPECT_NEAR(DesktopControls::MouseTilt(r.x, 1920.0f), r.expected, 1e-5f) << r.x;
  // A screen without width must give no tilt rather than a division by zero.
  EXPECT_EQ(DesktopControls::MouseTilt(100.0f, 0.0f), 0.0f);
}

TEST_F(ControlsFixture, CommandKeys) {
  Build();
  HoldKey(Key::F, 3);
  // Three frames are 0.05 s, well inside the fifth of a second that a flash lasts.
  EXPECT_TRUE(car->flash);
  ReleaseKey(Key::F);
  HoldKey(Key::R, 3);
  EXPECT_EQ(radio->calls, 1);
  ReleaseKey(Key::R);
  HoldKey(Key::Escape, 3);
  ReleaseKey(Key::Escape);
  HoldKey(Key::P, 2);
  ReleaseKey(Key::P);
  // Escape and P are two keys for the same call, one each.
  EXPECT_EQ(hud->pauseCalls, 2);
  // Tab stands twice so that its second press is counted too; the four frames of each hold must
  // not add calls.
  for (Key k : {Key::C, Key::V, Key::Tab, Key::Tab}) {
    HoldKey(k, 4);
    ReleaseKey(k);
  }
  EXPECT_EQ(hud->cruiseCalls, 1);
  EXPECT_EQ(hud->seatModeCalls, 1);
  EXPECT_EQ(hud->toggleCalls, 2);
  EXPECT_EQ(host->calls.size(), 0u) << "none of these is a control press";
}

TEST_F(ControlsFixture, F1TogglesTheControlsListWhichNamesTheSteeringModeInUse) {
  Build();
  cabin::SceneObject& help = Child("ControlsHelp");
  EXPECT_FALSE(help.activeSelf());
  HoldKey(Key::F1, 10);
  EXPECT_TRUE(help.activeSelf()) << "once per key press, not per frame";
  EXPECT_EQ(keys->ModeLine->text, DesktopControls::ModeHelp(0));
  EXPECT_NE(keys->ModeLine->text.find("tilt"), std::string::npos);
  ReleaseKey(Key::F1);
  HoldKey(Key::F1, 1);
  EXPECT_FALSE(help.activeSelf());
  ReleaseKey(Key::F1);
  // The mode changes while the list is hidden, so its line has to be renewed by the time it is
  // shown again.
  inputs->ChangeSteer(1);
  HoldKey(Key::F1, 1);
  EXPECT_NE(keys->ModeLine->text.find("wheel"), std::string::npos);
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
  // The mouse button is only seen when a frame runs, so the pedal is still down until then.
  engine.RunFrames(1);
  EXPECT_EQ(car->MotorInput, 0.0f);
}

TEST_F(ControlsFixture, TwoFingersOnOnePedalAreOnePressAndBothMustLift) {
  Build();
  const cabin::Vec2 onBrake(1920.0f - 370.0f, 150.0f);  // tilt mode would move it; wheel mode keeps it right
  // In tilt mode the brake stands at the bottom left and both fingers would miss it.
  inputs->ChangeSteer(1);
  engine.RunFrames(1);
  Input::PointerDown(1, onBrake);
  engine.RunFrames(1);
  Input::PointerDown(2, onBrake + cabin::Vec2(20.0f, 10.0f));
  engine.RunFrames(1);
  EXPECT_EQ(host->CountOf("ShowCtrl"), 1);
  // The finger that began the press lifts first; a pedal that followed only that finger would let
  // go here.
  Input::PointerUp(1, onBrake);
  engine.RunFrames(1);
  EXPECT_EQ(car->brakeInput, -1.0f) << "the second finger still holds it";
  Input::PointerUp(2, onBrake);
  engine.RunFrames(1);
  EXPECT_EQ(car->brakeInput, 0.0f);
}

}  // namespace
