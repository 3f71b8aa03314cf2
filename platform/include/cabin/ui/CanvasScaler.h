#pragma once
// Scales a canvas with the screen: at the reference resolution one canvas unit is one pixel. The
// scale blends between fitting the width (match 0) and the height (match 1) in log space, so a
// match of 0.5 on a screen twice as wide as the reference but as high scales by sqrt(2).
#include "cabin/Component.h"
#include "cabin/Math.h"

namespace cabin {

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1920.0f, 1080.0f};
  float matchWidthOrHeight = 0.0f;  // 0 = width, 1 = height, clamped to 0..1
  float scaleFactor = 1.0f;         // ConstantPixelSize only

  // Pixels per canvas unit on a screen of this size (1 for a degenerate screen or reference).
  float ScaleFor(Vec2 screenSize) const;

 private:
  // The last scale worked out with the screen-size mode and what it came from, bit for bit: the
  // layout asks every frame, and the same inputs give the same logarithms.
  struct Kept {
    Vec2 screen, reference;
    float match, scale;
  };
  mutable Kept kept_{};
  mutable bool keptValid_ = false;
};

}  // namespace cabin
