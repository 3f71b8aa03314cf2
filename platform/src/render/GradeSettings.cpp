/*
 * Packs a grading component and a target size into the vectors the shaders read, clamping as it
 * goes.
 */
#include "render/GradeSettings.h"

#include <algorithm>
#include <cmath>

#include "cabin/render/ColorGrading.h"

namespace cabin {

GradeSettings GradeSettings::From(const ColorGrading* grading, int width, int height) {
  GradeSettings g;
  // A target of zero size would otherwise divide by zero below.
  width = std::max(width, 1);
  height = std::max(height, 1);
  g.texelSize = Vec2(1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
  g.shape.z = static_cast<float>(width) / static_cast<float>(height);
  // The size-dependent values are already filled in, so they hold even with grading off.
  if (!grading) return g;
  g.on = true;
  // Exposure counts in stops: 1 doubles the colour, -1 halves it.
  const float exposure = std::exp2(std::clamp(grading->exposure, -10.0f, 10.0f));
  const Vec4& f = grading->colorFilter;
  g.scale = Vec4(std::max(f.x, 0.0f) * exposure, std::max(f.y, 0.0f) * exposure,
                 std::max(f.z, 0.0f) * exposure, std::max(grading->contrast, 0.0f));
  g.shape.x = std::max(grading->saturation, 0.0f);
  g.shape.y = std::clamp(grading->vignetteIntensity, 0.0f, 1.0f);
  return g;
}

}  // namespace cabin
