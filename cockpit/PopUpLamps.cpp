/*
 * Eases both pods towards the pitch that matches the headlights' open flag.
 */
#include "cockpit/PopUpLamps.h"

#include "cabin/Math.h"
#include "cabin/SceneObject.h"
#include "cabin/Time.h"

void PopUpLamps::Start() {
  // Starts in the matching pose without any motion; later changes take 0.75 seconds with the
  // default pitches (90 degrees at 120 a second).
  pitch_ = lights && lights->open ? raisedPitch : shutPitch;
  Turn();
}

void PopUpLamps::Update() {
  const float target = lights && lights->open ? raisedPitch : shutPitch;
  if (pitch_ == target) return;
  pitch_ = cabin::MoveTowards(pitch_, target, kRate * cabin::Time::deltaTime());
  Turn();
}

void PopUpLamps::Turn() {
  for (const auto& pod : Pods)
    if (pod) pod->transform().SetLocalEulerAngles({pitch_, 0.0f, 0.0f});
}
