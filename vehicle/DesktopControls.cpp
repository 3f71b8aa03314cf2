#include "vehicle/DesktopControls.h"

#include <algorithm>
#include <cmath>

#include "cabin/Application.h"
#include "cabin/Input.h"
#include "cabin/Scene.h"
#include "road/SceneContract.h"
#include "vehicle/MobileInputs.h"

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

bool Hysteresis(bool held, float value) { return held ? value > kReleaseAt : value > kPressAt; }
}  // namespace

float DesktopControls::MouseTilt(float mouseX, float screenWidth) {
  if (screenWidth <= 0.0f) return 0.0f;
  const float half = screenWidth * 0.5f;
  const float offset = (mouseX - half) / (half * kFullLockReach);
  return std::clamp(offset, -1.0f, 1.0f) * kFullLockG;
}

void DesktopControls::Update() {
  MobileInputs* in = inputs.Get();
  if (!in) return;
  FeedTilt(*in);
  Pedals(*in);
  Arrows(*in);
  Commands(*in);
}

void DesktopControls::Pedals(MobileInputs& in) {
  const bool pad = Input::gamepadConnected();
  gasTrigger_ = pad && Hysteresis(gasTrigger_, Input::GetAxis(GamepadAxis::TriggerRight));
  brakeTrigger_ = pad && Hysteresis(brakeTrigger_, Input::GetAxis(GamepadAxis::TriggerLeft));
  const bool gas = Input::GetKey(Key::Up) || Input::GetKey(Key::W) || gasTrigger_;
  const bool brake = Input::GetKey(Key::Down) || Input::GetKey(Key::S) || brakeTrigger_;
  if (gas != gasHeld_) gas ? in.GasPressed() : in.GasReleased();
  if (brake != brakeHeld_) brake ? in.BrakePressed() : in.BrakeReleased();
  gasHeld_ = gas;
  brakeHeld_ = brake;
}

void DesktopControls::Arrows(MobileInputs& in) {
  bool left = false;
  bool right = false;
  if (in.arrowMode()) {
    const bool pad = Input::gamepadConnected();
    const float stick = pad ? Input::GetAxis(GamepadAxis::LeftX) : 0.0f;
    stickLeft_ = Hysteresis(stickLeft_, -stick);
    stickRight_ = Hysteresis(stickRight_, stick);
    left = Input::GetKey(Key::Left) || Input::GetKey(Key::A) || stickLeft_ ||
           (pad && Input::GetButton(GamepadButton::DpadLeft));
    right = Input::GetKey(Key::Right) || Input::GetKey(Key::D) || stickRight_ ||
            (pad && Input::GetButton(GamepadButton::DpadRight));
  }
  // Leaving arrow mode lets go of whatever was held, like lifting the finger off the button.
  if (left != leftHeld_) left ? in.LeftPressed() : in.LeftReleased();
  if (right != rightHeld_) right ? in.RightPressed() : in.RightReleased();
  leftHeld_ = left;
  rightHeld_ = right;
}

void DesktopControls::Commands(MobileInputs& in) {
  const bool pad = Input::gamepadConnected();
  if (Input::GetKeyDown(Key::F) || (pad && Input::GetButtonDown(GamepadButton::West))) in.SellektorAc();
  if (Input::GetKeyDown(Key::R))
    if (cabin::SceneObject* car = cabin::FindWithTag(Tag::Player)) car->SendMessage(Message::Radio);
  if (Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::P) ||
      (pad && Input::GetButtonDown(GamepadButton::Start)))
    in.gameObject().SendMessage(Message::pauseToggle);
  if (Input::GetKeyDown(Key::F1) && HelpPanel) HelpPanel->SetActive(!HelpPanel->activeSelf());
}

void DesktopControls::FeedTilt(const MobileInputs& in) {
  const cabin::Vec2 mouse = Input::mousePosition();
  if (!firstMouseTaken_) {
    firstMouse_ = mouse;
    firstMouseTaken_ = true;
  } else if (mouse != firstMouse_) {
    mouseMoved_ = true;
  }
  if (!feedTilt || !in.steerAccelerator) return;
  float tilt = 0.0f;
  if (Input::gamepadConnected()) {
    const float stick = Input::GetAxis(GamepadAxis::LeftX);
    tilt = std::fabs(stick) > kStickDeadZone ? stick * kFullLockG : 0.0f;
  } else if (mouseMoved_) {
    tilt = MouseTilt(mouse.x, static_cast<float>(cabin::Application::screenWidth()));
  } else {
    return;  // nothing to tilt with yet: whatever the device reports stands
  }
  Input::SetAcceleration(cabin::Vec3(tilt, 0.0f, -1.0f));
}
