/*
 * Copies only the alpha, every frame, so each element keeps its own red, green and blue; without a
 * reference nothing changes.
 */
#include "ambience/alphafixer.h"

#include "cabin/ui/Image.h"
#include "cabin/ui/RawImage.h"
#include "cabin/ui/Text.h"

namespace {

void TakeAlpha(cabin::Graphic* graphic, float alpha) {
  if (graphic) graphic->color.w = alpha;
}

}  // namespace

void alphafixer::Update() {
  const cabin::RawImage* reference = alpharef.Get();
  if (!reference) return;
  const float alpha = reference->color.w;
  TakeAlpha(myt.Get(), alpha);
  TakeAlpha(myImage.Get(), alpha);
  TakeAlpha(myraw.Get(), alpha);
}
