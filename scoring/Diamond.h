#pragma once
// A diamond on the road. Driving through it adds one to "Dias", shows the HUD's diamond notice and
// switches the diamond off (the road session may show it again on a later segment).
#include "cabin/Component.h"

class Diamond : public cabin::Component {
 public:
  void OnTriggerEnter(cabin::Collider& other) override;
};
