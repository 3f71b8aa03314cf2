/*
 * Draws a string as one textured quad for each glyph that has a bitmap. The layout object is kept
 * between calls, so unchanged text in an unchanged box is not laid out again; Populate then only
 * turns its glyphs into quads.
 */
#include "cabin/ui/Text.h"

#include "ui/FontAtlas.h"
#include "ui/TextLayout.h"
#include "ui/UiQuads.h"

namespace cabin {

Text::Text() : layout_(std::make_unique<TextLayout>()) {}
Text::~Text() = default;

Vec2 Text::preferredSize() const { return TextLayout::Measure(text, fontSize); }

void Text::Populate(const UiPlacement& placement, UiDrawList& out) {
  const Vec4 c = drawColor();
  if (text.empty() || c.w <= 0.0f) return;
  TextStyle style;
  style.fontSize = fontSize;
  // Glyphs are drawn at the size they appear: the length of the local y axis on screen.
  style.pixelsPerUnit = glm::length(Vec3(placement.toScreen[1]));
  style.alignment = alignment;
  style.wrap = wrap;
  style.lineSpacing = lineSpacing;
  layout_->Update(text, style, placement.rect);
  // Read after the layout update, which may draw new glyphs and grow the atlas; uvs made from the
  // earlier size would be wrong.
  const Texture& atlas = *FontAtlas::Instance().texture();
  const Vec2 texel(1.0f / static_cast<float>(atlas.width), 1.0f / static_cast<float>(atlas.height));
  for (const PlacedGlyph& g : layout_->glyphs()) {
    LocalQuad q;
    q.corners[0] = g.min, q.corners[1] = {g.max.x, g.min.y}, q.corners[2] = g.max,
    q.corners[3] = {g.min.x, g.max.y};
    const Vec2 uvTop = Vec2(static_cast<float>(g.atlasX), static_cast<float>(g.atlasY)) * texel;
    const Vec2 uvBottom =
        Vec2(static_cast<float>(g.atlasX + g.width), static_cast<float>(g.atlasY + g.height)) * texel;
    // Atlas rows run downwards while local y runs up, so the lower corners take the larger v.
    q.uvs[0] = {uvTop.x, uvBottom.y}, q.uvs[1] = uvBottom, q.uvs[2] = {uvBottom.x, uvTop.y}, q.uvs[3] = uvTop;
    AppendQuad(out, placement, q, c, &atlas);
  }
}

void Text::Reserve(size_t characters, size_t lines) {
  text.reserve(4 * characters);
  layout_->Reserve(characters, lines);
}

}  // namespace cabin
