/*
 * Copies the hinge's angle afresh each update, keeping no state of its own.
 */
#include "cockpit/DMCSideDoor.h"

void DMCSideDoor::Update() {
  if (!MenteseBaba) return;
  const float x = MenteseBaba->transform().localEulerAngles().x;
  transform().SetLocalEulerAngles({0.0f, 0.0f, -x});
}
