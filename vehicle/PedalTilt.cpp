#include "vehicle/PedalTilt.h"

#include <cmath>

#include "cabin/Math.h"

namespace {
constexpr float kDegreesPerSecond = 100.0f;
// Angles come back from the rotation quaternion with float noise, so "equal" means this close.
constexpr float kArrived = 1e-3f;

// Angles are read back in [0, 360); near zero they must count as small negatives, not as 359.99.
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }
}  // namespace

bool StepPedalTilt(cabin::Transform& pedal, float targetPitch, float dt) {
  const cabin::Vec3 e = pedal.localEulerAngles();
  const cabin::Vec3 angles(Signed(e.x), Signed(e.y), Signed(e.z));
  if (std::fabs(angles.x - targetPitch) < kArrived) return true;
  pedal.SetLocalEulerAngles(
      cabin::MoveTowards(angles, cabin::Vec3(targetPitch, 0.0f, 0.0f), kDegreesPerSecond * dt));
  return false;
}
