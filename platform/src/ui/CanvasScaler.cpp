/*
 * Picks a canvas scale, blending width and height ratios in log space and keeping the last result
 * for unchanged inputs.
 */
#include "cabin/ui/CanvasScaler.h"

#include <cmath>
#include <cstddef>
#include <cstring>

namespace cabin {

float CanvasScaler::ScaleFor(Vec2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
  if (screen.x <= 0.0f || screen.y <= 0.0f || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
    return 1.0f;
  const Kept now{screen, referenceResolution, matchWidthOrHeight, 0.0f};
  // Compares only the bytes before scale, so the inputs must precede it in Kept.
  if (keptValid_ && std::memcmp(&now, &kept_, offsetof(Kept, scale)) == 0) return kept_.scale;
  const float match = Clamp01(matchWidthOrHeight);
  const float logWidth = std::log2(screen.x / referenceResolution.x);
  const float logHeight = std::log2(screen.y / referenceResolution.y);
  kept_ = now;
  // At match 0.5, twice the reference width and half its height average to log 0, so scale 1.
  kept_.scale = std::exp2(LerpUnclamped(logWidth, logHeight, match));
  keptValid_ = true;
  return kept_.scale;
}

}  // namespace cabin
