/*
 * Steps the pedal towards 0 degrees until StepPedalTilt returns true.
 */
#include "vehicle/ButtonRelease.h"

#include "cabin/Time.h"
#include "vehicle/PedalTilt.h"

void ButtonRelease::Update() {
  if (StepPedalTilt(transform(), 0.0f, cabin::Time::deltaTime())) SetEnabled(false);
}
