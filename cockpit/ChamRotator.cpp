/*
 * Turns drags into a yaw held in two values: Angle, the clamped target, and bakici, which trails
 * it and is what the anchor shows. Each update applies touches and mouse first, then either counts
 * down the hold or eases the view back. Turn restarts the hold, so the return waits for input to
 * stop.
 */
#include "cockpit/ChamRotator.h"

#include <algorithm>

#include "cabin/Input.h"
#include "cabin/Time.h"

namespace {
constexpr int kRightButton = 1;
}  // namespace

void ChamRotator::Start() {
  if (MyCam) BeginLook();
}

void ChamRotator::BeginLook() {
  begun_ = true;
  Angle = kStartAngle;
  bakici = kStartAngle;
  Face(kStartAngle);
  timer = kStartHold;
}

void ChamRotator::Update() {
  if (!MyCam) return;
  // The anchor may be handed over after this started (the HUD makes it in its own start).
  if (!begun_) BeginLook();
  const float dt = cabin::Time::deltaTime();
  for (int i = 0; i < cabin::Input::pointerCount(); ++i) {
    const cabin::Pointer& p = cabin::Input::GetPointer(i);
    // A resting finger counts too: its zero movement still restarts the hold.
    if (!OnControls(p.position)) Turn(p.delta.x, dt);
  }
  // The right mouse button drags the view like a finger on the glass.
  const cabin::Vec2 mouse = cabin::Input::mousePosition();
  const bool held = cabin::Input::GetMouseButton(kRightButton);
  // mouseHeld_ leaves out the press frame, so movement made before the press does not turn the
  // view.
  if (held && mouseHeld_ && !OnControls(mouse)) Turn(mouse.x - lastMouse_.x, dt);
  mouseHeld_ = held;
  lastMouse_ = mouse;

  if (timer > 0.0f) {
    timer -= dt;
    return;
  }
  if (Angle != 0.0f) {
    Angle = cabin::Lerp(Angle, 0.0f, kFollow * dt);
    bakici = Angle;
    Face(Angle);
  }
}

void ChamRotator::Turn(float pixels, float dt) {
  // 30 pixels in a frame of 1/60 s give 30 / 60 * -10 = -5 degrees.
  Angle = std::clamp(Angle + pixels * dt * kDegreesPerPixel, -kLimit, kLimit);
  bakici = cabin::Lerp(bakici, Angle, kFollow * dt);
  Face(bakici);
  timer = kHold;
}

bool ChamRotator::OnControls(cabin::Vec2 screen) const {
  for (const auto* area : {&gaspos, &strpos, &rdpos})
    if (*area && (*area)->gameObject().activeInHierarchy() && (*area)->ContainsScreenPoint(screen))
      return true;
  return false;
}

void ChamRotator::Face(float yaw) { MyCam->transform().SetLocalEulerAngles({0.0f, yaw, 0.0f}); }
