#pragma once
// The step the side panel's size animators take each frame: a quick ease towards the target, which
// snaps to it once within 3 units (an ease alone would never quite arrive).
#include <cmath>

#include "cabin/Math.h"

struct SizeTween {
  static constexpr float kSnap = 3.0f;
  static constexpr float kRate = 20.0f;  // per second of real time

  // The next value; `arrived` tells whether it is the target.
  static float Step(float current, float target, float dt, bool& arrived) {
    arrived = !(std::fabs(current - target) > kSnap);
    return arrived ? target : cabin::Lerp(current, target, kRate * dt);
  }
};
