#pragma once
// Shows or hides the car's mirrors (the first child of its object), after the profile's "Mirror" when
// the drive starts and after the options' "Mirrors" message. Only 1 shows them.
#include "cabin/Component.h"

class MirrorToggle : public cabin::Component {
 public:
  void Awake() override;
  void Start() override;
  void Mirrors(int x);
};
