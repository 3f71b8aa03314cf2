#pragma once
// A dark backdrop behind a short notice (the city banner): while Active it fades in to 0.8 alpha,
// holds for about three seconds from the start of the fade, then fades out and hides its own object.
// Setting Active again during the fade-out turns the fade around from where it is, without a jump.
#include "cabin/Component.h"
#include "cabin/Ref.h"

namespace cabin {
class RawImage;
}

class SleepwithAlpha : public cabin::Component {
 public:
  bool Active = false;  // the notice is showing; the road session sets it
  float showtimer = 3.0f;
  cabin::Ref<cabin::RawImage> myelement;  // the backdrop
  float a = 0.0f;

  void Start() override;
  void Update() override;
};
