/*
 * Turns keys, mouse and gamepad into the calls, messages and tilt values that the touch controls
 * work with. Update reads the held keys once and hands them on: while the seat controls are active
 * they move the seat, otherwise they work the pedals and whichever steering mode is on. Pedals,
 * arrows and the seat are reported on changes, so their last state is remembered between frames.
 * KeyTilt has to run before FeedTilt, which sends the lean it has just moved.
 */
#include "vehicle/DesktopControls.h"

#include <algorithm>
#include <cmath>

#include "cabin/Application.h"
#include "cabin/Input.h"
#include "cabin/Scene.h"
#include "cabin/Time.h"
#include "cabin/ui/Text.h"
#include "road/SceneContract.h"
#include "vehicle/MobileInputs.h"
#include "vehicle/SteeringWheel.h"

namespace {
using cabin::GamepadAxis;
using cabin::GamepadButton;
using cabin::Input;
using cabin::Key;

// Triggers and the stick count as pressed past the first value and as released below the second,
// so a finger resting half-way does not chatter presses.
constexpr float kPressAt = 0.5f;
constexpr float kReleaseAt = 0.3f;
constexpr float kStickDeadZone = 0.08f;
constexpr float kFullLockG = 1.0f / 3.0f;
constexpr float kFullLockReach = 0.9f;

// A value of 0.4 keeps a held input pressed but does not press a released one.
bool Hysteresis(bool held, float value) { return held ? value > kReleaseAt : value > kPressAt; }
}  // namespace

float DesktopControls::MouseTilt(float mouseX, float screenWidth) {
  if (screenWidth <= 0.0f) return 0.0f;
  const float half = screenWidth * 0.5f;
  // In a window 1000 wide the mouse at 725 is 225 off centre, half of the 450 that gives full
  // lock, so the tilt is half of kFullLockG. Past 450 the clamp holds it at full lock.
  const float offset = (mouseX - half) / (half * kFullLockReach);
  return std::clamp(offset, -1.0f, 1.0f) * kFullLockG;
}

const char* DesktopControls::ModeHelp(int mode) {
  switch (mode) {
    case 0:
      return "Steering now: tilt. Left / A, Right / D lean the tilt; or the mouse left or right of the "
             "window centre, or a gamepad's left stick";
    case 1:
      return "Steering now: wheel. Left / A, Right / D turn the on-screen wheel; or drag it round";
    default:
      return "Steering now: arrow buttons. Left / A, Right / D press them; or click them";
  }
}

void DesktopControls::Update() {
  MobileInputs* in = inputs.Get();
  if (!in) return;
  const bool seat = SeatModeOn();
  const bool up = Input::GetKey(Key::Up) || Input::GetKey(Key::W);
  const bool down = Input::GetKey(Key::Down) || Input::GetKey(Key::S);
  const bool left = Input::GetKey(Key::Left) || Input::GetKey(Key::A);
  const bool right = Input::GetKey(Key::Right) || Input::GetKey(Key::D);
  // One seat arrow at a time, as under a finger.
  Seat(!seat ? 0 : up ? 2 : down ? -2 : left ? -1 : right ? 1 : 0);
  const bool steerLeft = left && !seat;
  const bool steerRight = right && !seat;
  const bool keysLean = KeyTilt(steerLeft && in->steerAccelerator, steerRight && in->steerAccelerator);
  FeedTilt(*in, keysLean);
  Pedals(*in, up && !seat, down && !seat);
  Arrows(*in, steerLeft, steerRight);
  KeyWheel(*in, steerLeft, steerRight);
  Commands(*in);
}

bool DesktopControls::SeatModeOn() const {
  const cabin::SceneObject* controls = SeatControls.Get();
  return controls && controls->activeSelf();
}

void DesktopControls::Seat(int direction) {
  // A message goes out on a change only. Going straight from one direction to another sends the
  // new MoveSeat with no ReleaseSeat between.
  if (direction == seatDirection_) return;
  seatDirection_ = direction;
  MobileInputs* in = inputs.Get();
  if (!in) return;
  if (direction == 0)
    in->gameObject().SendMessage(Message::ReleaseSeat);
  else
    in->gameObject().SendMessage(Message::MoveSeat, direction);
}

void DesktopControls::Pedals(MobileInputs& in, bool gasKey, bool brakeKey) {
  const bool pad = Input::gamepadConnected();
  // Without a gamepad the trigger counts as released, so unplugging it lets go of the pedal unless
  // a key holds it too.
  gasTrigger_ = pad && Hysteresis(gasTrigger_, Input::GetAxis(GamepadAxis::TriggerRight));
  brakeTrigger_ = pad && Hysteresis(brakeTrigger_, Input::GetAxis(GamepadAxis::TriggerLeft));
  const bool gas = gasKey || gasTrigger_;
  const bool brake = brakeKey || brakeTrigger_;
  // Key and trigger are merged first, so letting go of one while the other is held sends no
  // release.
  if (gas != gasHeld_) gas ? in.GasPressed() : in.GasReleased();
  if (brake != brakeHeld_) brake ? in.BrakePressed() : in.BrakeReleased();
  gasHeld_ = gas;
  brakeHeld_ = brake;
}

void DesktopControls::Arrows(MobileInputs& in, bool leftKey, bool rightKey) {
  bool left = false;
  bool right = false;
  if (in.arrowMode()) {
    const bool pad = Input::gamepadConnected();
    const float stick = pad ? Input::GetAxis(GamepadAxis::LeftX) : 0.0f;
    // The axis is negated for the left side, so the same limits serve both: -0.6 presses left and
    // cannot press right.
    stickLeft_ = Hysteresis(stickLeft_, -stick);
    stickRight_ = Hysteresis(stickRight_, stick);
    left = leftKey || stickLeft_ || (pad && Input::GetButton(GamepadButton::DpadLeft));
    right = rightKey || stickRight_ || (pad && Input::GetButton(GamepadButton::DpadRight));
  }
  // Leaving arrow mode lets go of whatever was held, like lifting the finger off the button.
  if (left != leftHeld_) left ? in.LeftPressed() : in.LeftReleased();
  if (right != rightHeld_) right ? in.RightPressed() : in.RightReleased();
  leftHeld_ = left;
  rightHeld_ = right;
}

void DesktopControls::KeyWheel(MobileInputs& in, bool left, bool right) {
  SteeringWheel* wheel = in.mywheel.Get();
  if (!wheel) return;
  // Both keys together cancel out and count as letting go.
  const bool turning = in.SteerwithWheel && left != right;
  if (!turning) {
    // Let go: the wheel springs back by itself, as after a drag.
    if (keyHoldsWheel_) wheel->wheelBeingHeld = false;
    keyHoldsWheel_ = false;
    return;
  }
  // Taking the wheel is noted in keyHoldsWheel_, so that the release above ends a hold taken here
  // and not a pointer's drag.
  if (!wheel->wheelBeingHeld) {
    wheel->wheelBeingHeld = true;
    keyHoldsWheel_ = true;
  }
  if (!keyHoldsWheel_) return;  // a pointer holds it: the pointer steers
  const float step = kKeyWheelSpeed * cabin::Time::deltaTime() * (right ? 1.0f : -1.0f);
  wheel->wheelAngle =
      std::clamp(wheel->wheelAngle + step, -wheel->maximumSteeringAngle, wheel->maximumSteeringAngle);
}

bool DesktopControls::KeyTilt(bool left, bool right) {
  // Read before the step: the frame that brings the lean back to 0 still counts as the keys', so
  // FeedTilt sends that level tilt instead of leaving the last lean standing.
  const bool owned = left || right || keyTilt_ != 0.0f;
  const float target = left == right ? 0.0f : (right ? kFullLockG : -kFullLockG);
  // Centre to full lean takes kKeyTiltSeconds, and one side to the other twice that. Unscaled time
  // keeps the lean moving when game time is slowed or stopped.
  const float step = kFullLockG / kKeyTiltSeconds * cabin::Time::unscaledDeltaTime();
  keyTilt_ = cabin::MoveTowards(keyTilt_, target, step);
  return owned;
}

void DesktopControls::Commands(MobileInputs& in) {
  const bool pad = Input::gamepadConnected();
  cabin::SceneObject& hud = in.gameObject();
  if (Input::GetKeyDown(Key::F) || (pad && Input::GetButtonDown(GamepadButton::West))) in.SellektorAc();
  if (Input::GetKeyDown(Key::R))
    if (cabin::SceneObject* car = cabin::FindWithTag(Tag::Player)) car->SendMessage(Message::Radio);
  if (Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::P) ||
      (pad && Input::GetButtonDown(GamepadButton::Start)))
    hud.SendMessage(Message::pauseToggle);
  if (Input::GetKeyDown(Key::C)) hud.SendMessage(Message::CruiseControl);
  if (Input::GetKeyDown(Key::V)) hud.SendMessage(Message::SeatModeToggle);
  if (Input::GetKeyDown(Key::Tab)) hud.SendMessage(Message::Toggle);
  if (Input::GetKeyDown(Key::F1) && HelpPanel) {
    const bool show = !HelpPanel->activeSelf();
    const int mode = in.steerAccelerator ? 0 : (in.SteerwithWheel ? 1 : 2);
    // The mode line is filled in on opening, before the panel shows, so it names the steering mode
    // of that moment.
    if (show)
      if (cabin::Text* line = ModeLine.Get()) line->text = ModeHelp(mode);
    HelpPanel->SetActive(show);
  }
}

void DesktopControls::FeedTilt(const MobileInputs& in, bool keysLean) {
  const cabin::Vec2 mouse = Input::mousePosition();
  // The keys (held, or the tilt still levelling out after them) take the tilt over from the mouse
  // until the mouse moves again.
  if (!firstMouseTaken_ || keysLean) {
    // The reference follows the mouse while this branch runs, so a mouse at rest does not count as
    // moved, wherever it lies.
    firstMouse_ = mouse;
    firstMouseTaken_ = true;
    mouseMoved_ = false;
  } else if (mouse != firstMouse_) {
    mouseMoved_ = true;
  }
  if (!feedTilt || !in.steerAccelerator) return;
  // One source a frame: the keys come before the gamepad, and a connected gamepad before the
  // mouse, even with its stick at rest.
  float tilt = 0.0f;
  if (keysLean) {
    tilt = keyTilt_;
  } else if (Input::gamepadConnected()) {
    const float stick = Input::GetAxis(GamepadAxis::LeftX);
    // Inside the dead zone the tilt is exactly level; 0.5 on the stick gives half of kFullLockG.
    tilt = std::fabs(stick) > kStickDeadZone ? stick * kFullLockG : 0.0f;
  } else if (mouseMoved_) {
    tilt = MouseTilt(mouse.x, static_cast<float>(cabin::Application::screenWidth()));
  } else {
    return;  // nothing to tilt with yet: whatever the device reports stands
  }
  Input::SetAcceleration(cabin::Vec3(tilt, 0.0f, -1.0f));
}
