#pragma once
// Colour-grading post effect; put it on a camera. Enabled switches it, vignetteIntensity darkens the
// picture edges (0 none .. 1 strong). Only the camera that renders to the screen applies it.
#include "cabin/Component.h"
#include "cabin/Math.h"

namespace cabin {

class ColorGrading : public Component {
 public:
  float vignetteIntensity = 0.0f;  // 0..1
  float saturation = 1.0f;         // 0 grey, 1 unchanged, above 1 richer
  float contrast = 1.0f;           // around mid grey
  float exposure = 0.0f;           // stops
  Vec4 colorFilter{1.0f};          // multiplies the image
};

}  // namespace cabin
