#pragma once
// The pulsing highlight on the chosen city: every second it snaps back to full size at alpha 0.8,
// then swells towards 1.3 times its size while fading out.
#include "cabin/Component.h"
#include "cabin/Ref.h"

namespace cabin {
class Image;
}

class CityVurgu : public cabin::Component {
 public:
  cabin::Ref<cabin::Image> m;
  float vurgu = 0.0f;  // seconds left in the current pulse
  float a = 0.0f;      // alpha of the highlight

  void Start() override;
  void Update() override;
};
