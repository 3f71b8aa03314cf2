/*
 * Steps the pedal towards 40 degrees until StepPedalTilt returns true.
 */
#include "vehicle/ButtonPress.h"

#include "cabin/Time.h"
#include "vehicle/PedalTilt.h"

void ButtonPress::Update() {
  if (StepPedalTilt(transform(), 40.0f, cabin::Time::deltaTime())) SetEnabled(false);
}
