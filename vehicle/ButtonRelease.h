#pragma once
// Pedal animation while the pedal is let go: brings the pedal image back upright,
// then switches itself off. The touch controls enable exactly one of ButtonPress and ButtonRelease.
#include "cabin/Component.h"

class ButtonRelease : public cabin::Component {
 public:
  void Update() override;
};
