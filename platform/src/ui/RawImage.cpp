/*
 * Draws the texture as one plain quad, borrowing the fill builder with the fill amount fixed at 1.
 */
#include "cabin/ui/RawImage.h"

#include "ui/FillGeometry.h"
#include "ui/UiQuads.h"

namespace cabin {

void RawImage::Populate(const UiPlacement& placement, UiDrawList& out) {
  LocalQuad quad[kMaxFillQuads];
  BuildFill(placement.rect, uvRect, Image::Type::Simple, Image::FillMethod::Horizontal, 0, true, 1.0f, quad);
  AppendQuad(out, placement, quad[0], drawColor(), texture.get());
}

}  // namespace cabin
