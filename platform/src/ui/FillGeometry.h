#pragma once
// The part of a rectangle a filled image covers, as quads in local units with their texture
// coordinates (a triangle is a quad whose last two corners coincide).
#include "cabin/Math.h"
#include "cabin/ui/Image.h"
#include "cabin/ui/Rect.h"

namespace cabin {

struct LocalQuad {
  Vec2 corners[4];
  Vec2 uvs[4];
};

// Texture coordinate of a local point: uvRect is u, v, width, height with v running down the rows,
// so the top of the rectangle shows the top of the picture.
Vec2 UvAt(const Rect& rect, const Vec4& uvRect, Vec2 local);

// Writes at most kMaxFillQuads quads and returns how many. A simple image, or a fill of 1, is one quad;
// a fill of 0 is none.
constexpr int kMaxFillQuads = 6;
int BuildFill(const Rect& rect, const Vec4& uvRect, Image::Type type, Image::FillMethod method, int origin,
              bool clockwise, float amount, LocalQuad out[kMaxFillQuads]);

}  // namespace cabin
