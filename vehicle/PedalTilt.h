#pragma once
// The pedal images' shared step: their local rotation angles taken as a point, moved in a straight
// line towards a target at 100 degrees per second. Returns true once the target pitch is reached.
#include "cabin/Transform.h"

bool StepPedalTilt(cabin::Transform& pedal, float targetPitch, float dt);
