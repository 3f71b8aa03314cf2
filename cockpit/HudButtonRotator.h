#pragma once
// Turns the side panel's toggle arrow about its depth axis: to 90° (Up, the radio strip), 180°
// (Reverse, the open panel) or 0° (Open, closed), at 500° a second of real time, so it also turns
// while the game stands still. Each flag is a pending turn; the component switches itself off when a
// turn arrives.
#include "cabin/Component.h"
#include "cabin/Math.h"

class HudButtonRotator : public cabin::Component {
 public:
  static constexpr float kDegreesPerSecond = 500.0f;

  bool Up = false;
  bool Reverse = false;
  bool Open = false;

  void Update() override;

 private:
  // Moves the angle triple straight towards (0, 0, z); true once there.
  bool TurnTowards(float z, float step);
  cabin::Vec3 Angles();

  // The angles last written and the rotation they made, so that the next frame continues from exactly
  // those numbers instead of angles read back (and rounded) from the rotation.
  cabin::Vec3 written_{0.0f};
  cabin::Quat writtenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  bool hasWritten_ = false;
};
