#pragma once
// The colour-grading component turned into the numbers the shaders take, for one target size.
#include "cabin/Math.h"

namespace cabin {

class ColorGrading;

struct GradeSettings {
  bool on = false;
  Vec4 scale{1.0f};                    // exposure x filter (rgb), contrast
  Vec4 shape{1.0f, 0.0f, 1.0f, 0.0f};  // saturation, vignette 0..1, width / height
  Vec2 texelSize{1.0f};                // 1 / width, 1 / height

  // Off for a null grading; values outside their ranges are clamped.
  static GradeSettings From(const ColorGrading* grading, int width, int height);
};

}  // namespace cabin
