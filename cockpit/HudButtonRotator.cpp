/*
 * Turns the arrow by stepping its Euler triple towards the angle of each pending flag, then clears
 * the flag and switches off.
 */
#include "cockpit/HudButtonRotator.h"

#include "cabin/Time.h"

cabin::Vec3 HudButtonRotator::Angles() {
  const cabin::Quat now = transform().localRotation();
  // If something else has turned the arrow since the last write, the rotations differ and the
  // angles are read afresh.
  if (hasWritten_ && now == writtenRotation_) return written_;
  return transform().localEulerAngles();
}

bool HudButtonRotator::TurnTowards(float z, float step) {
  const cabin::Vec3 angles = Angles();
  // Arrival is noticed on the frame after the last write.
  if (angles.z == z) return true;
  written_ = cabin::MoveTowards(angles, cabin::Vec3(0.0f, 0.0f, z), step);
  transform().SetLocalEulerAngles(written_);
  writtenRotation_ = transform().localRotation();
  hasWritten_ = true;
  return false;
}

void HudButtonRotator::Update() {
  const float step = kDegreesPerSecond * cabin::Time::unscaledDeltaTime();
  if (Up && TurnTowards(90.0f, step)) {
    Up = false;
    SetEnabled(false);
  }
  if (Reverse && TurnTowards(180.0f, step)) {
    Reverse = false;
    SetEnabled(false);
  }
  if (Open && TurnTowards(0.0f, step)) {
    Open = false;
    SetEnabled(false);
  }
}
