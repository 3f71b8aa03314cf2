/*
 * Turns the image's fill settings into quads in local space, then appends them to the draw list
 * with one colour and texture.
 */
#include "cabin/ui/Image.h"

#include "ui/FillGeometry.h"
#include "ui/UiQuads.h"

namespace cabin {

void Image::Populate(const UiPlacement& placement, UiDrawList& out) {
  LocalQuad quads[kMaxFillQuads];
  const int n =
      BuildFill(placement.rect, uvRect, type, fillMethod, fillOrigin, fillClockwise, fillAmount, quads);
  const Vec4 c = drawColor();
  for (int i = 0; i < n; ++i) AppendQuad(out, placement, quads[i], c, texture.get());
}

}  // namespace cabin
