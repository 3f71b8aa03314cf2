#pragma once
// The autopilot in front of an advert: it presses the stand-in interstitial's close button as soon
// as the button works, as a player would, so seeded runs get past the loading scene the same way
// every time.
#include "cabin/Component.h"

class AdvertAutopilot : public cabin::Component {
 public:
  void Update() override;
};
