/*
 * Breaks text into lines and places its glyphs in a box, keeping the result until the text, style,
 * box or atlas generation changes. Layout first gathers advances, then breaks lines, both in
 * raster pixels, and last scales to local units and places glyphs by alignment. Drawing a glyph
 * for the first time can restart the shared atlas, so Update compares generations around the work.
 */
#include "ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "ui/FontAtlas.h"
#include "ui/Utf8.h"

namespace cabin {

namespace {

int RasterSize(const TextStyle& style) {
  return FontAtlas::ClampPixelSize(static_cast<int>(std::lround(style.fontSize * style.pixelsPerUnit)));
}

bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

}  // namespace

bool TextLayout::Update(std::string_view text, const TextStyle& style, const Rect& box) {
  FontAtlas& atlas = FontAtlas::Instance();
  // Placed glyphs hold atlas pixels, not uvs, so growth of the atlas leaves them valid and only a
  // fresh start calls for a new layout.
  if (valid_ && text == text_ && style == style_ && box == box_ && generation_ == atlas.generation())
    return false;
  text_.assign(text.data(), text.size());
  style_ = style;
  box_ = box;
  const uint32_t before = atlas.generation();
  Layout(style, box);
  // The atlas started afresh half-way: the glyphs placed before that point at cleared pixels.
  if (atlas.generation() != before) Layout(style, box);
  generation_ = atlas.generation();
  valid_ = true;
  return true;
}

float TextLayout::LineWidth(int begin, int end) const {
  while (end > begin && IsSpace(codepoints_[end - 1])) --end;  // trailing spaces take no room
  float w = 0.0f;
  for (int i = begin; i < end; ++i) w += advances_[i];
  return w;
}

void TextLayout::Layout(const TextStyle& style, const Rect& box) {
  FontAtlas& atlas = FontAtlas::Instance();
  glyphs_.clear();
  lines_.clear();
  size_ = Vec2(0.0f);
  DecodeUtf8(text_, codepoints_);
  if (codepoints_.empty() || !(style.fontSize > 0.0f) || !(style.pixelsPerUnit > 0.0f) || !atlas.available())
    return;  // also refuses NaN sizes, which would poison every glyph position

  const int px = RasterSize(style);
  // Undoes the rounding and clamping of the raster size: 400 at one pixel a unit is drawn at 160,
  // so unit is 2.5 and the text still takes its full size.
  const float unit = style.fontSize / static_cast<float>(px);  // local units per raster pixel
  const int n = static_cast<int>(codepoints_.size());

  advances_.resize(codepoints_.size());
  Glyph previous;
  for (int i = 0; i < n; ++i) {
    const Glyph g = atlas.GetGlyph(codepoints_[i], px);
    float kern = i > 0 ? atlas.Kerning(previous, codepoints_[i - 1], g, codepoints_[i], px) : 0.0f;
    advances_[i] = g.advance + kern;
    previous = g;
  }

  // Greedy line breaking: at the last space, or before and after Chinese characters; a word longer
  // than the box breaks where it overflows.
  const float limit = style.wrap ? box.width / unit : INFINITY;
  int begin = 0;
  // Index of the character that would start the next line, or -1 when the line has no break yet.
  int lastBreak = -1;
  float x = 0.0f;
  for (int i = 0; i < n; ++i) {
    const uint32_t cp = codepoints_[i];
    if (cp == '\n') {
      lines_.push_back(Line{begin, i, LineWidth(begin, i)});
      begin = i + 1, lastBreak = -1, x = 0.0f;
      continue;
    }
    if (IsCjk(cp) && i > begin) lastBreak = i;
    // Spaces may overhang, as LineWidth drops them at the end. Requiring i > begin leaves at least
    // one character on a line, even in a box narrower than a glyph.
    if (x + advances_[i] > limit && i > begin && !IsSpace(cp)) {
      // With 10 pixels a character and a limit of 50, "abc def" overflows at e: the line ends at
      // index 4 with width 30, and d is carried over, so x restarts at 10.
      const int at = lastBreak > begin ? lastBreak : i;
      lines_.push_back(Line{begin, at, LineWidth(begin, at)});
      begin = at;
      while (begin < i && IsSpace(codepoints_[begin])) ++begin;
      lastBreak = -1;
      x = 0.0f;
      for (int k = begin; k < i; ++k) x += advances_[k];
    }
    x += advances_[i];
    if (IsSpace(cp) || IsCjk(cp)) lastBreak = i + 1;
  }
  // Added even when empty, so a final newline yields a blank line and the size() - 1 below cannot
  // wrap round.
  lines_.push_back(Line{begin, n, LineWidth(begin, n)});

  const float lineHeight = atlas.LineHeight(px) * style.lineSpacing;
  const float ascent = atlas.Ascent(px);
  float widest = 0.0f;
  for (const Line& l : lines_) widest = std::max(widest, l.width);
  // Line spacing stretches only the steps between lines: three lines of height 20 at 1.5 take 2 *
  // 30 + 20 = 80.
  const float blockHeight = lineHeight * static_cast<float>(lines_.size() - 1) + atlas.LineHeight(px);
  size_ = Vec2(widest * unit, blockHeight * unit);

  // Relies on the alignment values running left to right, then top to bottom: 5 gives column 2 and
  // row 1, middle right.
  const int a = static_cast<int>(style.alignment);
  const int column = a % 3;  // 0 left, 1 centre, 2 right
  const int row = a / 3;     // 0 upper, 1 middle, 2 lower
  float top = box.y + box.height;
  if (row == 1) top = box.y + box.height * 0.5f + size_.y * 0.5f;
  if (row == 2) top = box.y + size_.y;

  for (size_t li = 0; li < lines_.size(); ++li) {
    const Line& l = lines_[li];
    float left = box.x;
    if (column == 1) left = box.x + box.width * 0.5f - l.width * unit * 0.5f;
    if (column == 2) left = box.x + box.width - l.width * unit;
    const float baseline = top - (ascent + lineHeight * static_cast<float>(li)) * unit;
    float pen = 0.0f;
    for (int i = l.begin; i < l.end; ++i) {
      const Glyph g = atlas.GetGlyph(codepoints_[i], px);
      // Blanks have no bitmap; they move the pen without adding a quad.
      if (g.width > 0) {
        PlacedGlyph p;
        // The lower edge is top minus height: a top of 12 and a height of 15 reach 3 pixels below
        // the baseline.
        p.min = Vec2(left + (pen + g.left) * unit, baseline + (g.top - static_cast<float>(g.height)) * unit);
        p.max = p.min + Vec2(static_cast<float>(g.width), static_cast<float>(g.height)) * unit;
        p.atlasX = g.atlasX, p.atlasY = g.atlasY, p.width = g.width, p.height = g.height;
        glyphs_.push_back(p);
      }
      pen += advances_[i];
    }
  }
}

Vec2 TextLayout::Measure(std::string_view text, float fontSize) {
  TextLayout layout;
  TextStyle style;
  style.fontSize = fontSize;
  style.wrap = false;
  // An empty box will do: with wrapping off it shifts the glyphs but does not affect the size.
  layout.Update(text, style, Rect{});
  return layout.size();
}

void TextLayout::Reserve(size_t characters, size_t lines) {
  text_.reserve(4 * characters);  // UTF-8: up to four bytes a code point
  codepoints_.reserve(characters);
  advances_.reserve(characters);
  glyphs_.reserve(characters);
  lines_.reserve(lines);
}

}  // namespace cabin
