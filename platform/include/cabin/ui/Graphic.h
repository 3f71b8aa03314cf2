#pragma once
// Base of everything the UI draws (images, raw images, texts). A graphic fills its object's
// rectangle; it takes pointer events when raycastTarget is set.
#include "cabin/Component.h"
#include "cabin/Math.h"
#include "cabin/ui/Rect.h"
#include "cabin/ui/UiDrawList.h"

namespace cabin {

class RectTransform;

// Where the UI places one graphic this frame (filled in by the layout pass).
struct UiPlacement {
  Mat4 toScreen{1.0f};  // local units -> screen pixels (x, y; z is dropped)
  Rect rect;            // the graphic's rectangle in local units
  int clip = -1;        // clip rect index of the draw list, -1 for none
};

class Graphic : public Component {
 public:
  Vec4 color{1.0f};  // RGBA 0..1
  bool raycastTarget = true;

  // Multiplies color when drawn; the Selectable that targets this graphic sets it (pressed, disabled).
  Vec4 tint{1.0f};

  Vec4 drawColor() const { return color * tint; }

  // Adds this graphic's quads to the list.
  virtual void Populate(const UiPlacement& placement, UiDrawList& out) = 0;
};

// Maps a local point through a placement to screen pixels.
inline Vec2 ToScreen(const UiPlacement& p, Vec2 local) {
  const Vec4 s = p.toScreen * Vec4(local.x, local.y, 0.0f, 1.0f);
  return {s.x, s.y};
}

}  // namespace cabin
