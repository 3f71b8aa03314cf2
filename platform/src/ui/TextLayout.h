#pragma once
// Lays a UTF-8 string out in a box: glyph quads in the box's local units, with their atlas pixels.
// The result is kept and only redone when the text, the box, the size, the on-screen scale or the
// atlas changes, so a label that stays the same costs nothing per frame.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cabin/Math.h"
#include "cabin/ui/Rect.h"
#include "cabin/ui/TextAnchor.h"

namespace cabin {

struct PlacedGlyph {
  Vec2 min;  // local units
  Vec2 max;
  int atlasX, atlasY, width, height;  // atlas pixels
};

struct TextStyle {
  float fontSize = 32.0f;      // em size in local units
  float pixelsPerUnit = 1.0f;  // screen (or texture) pixels per local unit: the raster size
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1.0f;
  bool operator==(const TextStyle&) const = default;
};

class TextLayout {
 public:
  // Lays out again if anything changed. Returns true when it did (meshes built from it are stale).
  bool Update(std::string_view text, const TextStyle& style, const Rect& box);
  const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
  // The text last laid out.
  std::string_view text() const { return text_; }
  // Width of the widest line and height of all lines, in local units.
  Vec2 size() const { return size_; }
  // The unwrapped size of a text, in local units.
  static Vec2 Measure(std::string_view text, float fontSize);
  // Room for texts of up to `characters` code points on up to `lines` lines, so laying out a text
  // that changes while the game runs never grows a buffer.
  void Reserve(size_t characters, size_t lines);

 private:
  struct Line {
    int begin;
    int end;
    float width;  // pixels
  };
  void Layout(const TextStyle& style, const Rect& box);
  float LineWidth(int begin, int end) const;

  std::string text_;
  TextStyle style_;
  Rect box_;
  uint32_t generation_ = 0;
  bool valid_ = false;
  std::vector<uint32_t> codepoints_;
  std::vector<float> advances_;  // per code point, kerning with the one before included
  std::vector<Line> lines_;
  std::vector<PlacedGlyph> glyphs_;
  Vec2 size_{0.0f};
};

}  // namespace cabin
