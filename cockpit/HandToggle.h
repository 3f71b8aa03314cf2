#pragma once
// Shows or hides the driver's hands (the first child of its object), after the profile's "Hands"
// when the drive starts and after the options' "Hands" message. Only 1 shows them.
#include "cabin/Component.h"

class HandToggle : public cabin::Component {
 public:
  void Awake() override;
  void Start() override;
  void Hands(int x);
};
