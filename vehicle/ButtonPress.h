#pragma once
// Pedal animation while the pedal is pressed down: tips the pedal image forward to 40 degrees about x,
// then switches itself off. The touch controls enable exactly one of ButtonPress and ButtonRelease.
#include "cabin/Component.h"

class ButtonPress : public cabin::Component {
 public:
  void Update() override;
};
