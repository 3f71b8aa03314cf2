#pragma once
// Turning local quads into draw-list quads.
#include "cabin/ui/Graphic.h"
#include "ui/FillGeometry.h"

namespace cabin {

inline void AppendQuad(UiDrawList& out, const UiPlacement& placement, const LocalQuad& quad,
                       const Vec4& color, const Texture* texture) {
  if (color.w <= 0.0f) return;  // invisible: nothing to draw, but it still takes pointers
  UiQuad q;
  for (int i = 0; i < 4; ++i) {
    q.corners[i] = ToScreen(placement, quad.corners[i]);
    q.uvs[i] = quad.uvs[i];
  }
  q.color = color;
  q.texture = texture;
  q.clip = placement.clip;
  out.quads.push_back(q);
}

}  // namespace cabin
