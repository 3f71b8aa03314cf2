#pragma once
// A text label: UTF-8 text laid out in its rectangle with the UI font (Latin, Turkish and Chinese
// glyphs, from a fallback font where the first lacks one), aligned and optionally wrapped at spaces
// and between Chinese characters. Lines that do not fit the height run over it. Glyphs are drawn from
// a shared atlas at the size they appear on screen, so labels stay sharp on any canvas scale.
#include <cstddef>
#include <memory>
#include <string>

#include "cabin/ui/Graphic.h"
#include "cabin/ui/TextAnchor.h"

namespace cabin {

class TextLayout;

class Text : public Graphic {
 public:
  Text();
  ~Text() override;

  std::string text;
  float fontSize = 32.0f;  // em size in local units
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;          // false: each line runs on past the right edge
  float lineSpacing = 1.0f;  // multiple of the font's line height

  // The unwrapped size of the text in local units (zero when no font is available).
  Vec2 preferredSize() const;
  // Room for texts of up to `characters` code points, so a label that changes while the game runs
  // never allocates when it is laid out again.
  void Reserve(size_t characters, size_t lines = 4);

  void Populate(const UiPlacement& placement, UiDrawList& out) override;

 private:
  std::unique_ptr<TextLayout> layout_;
};

}  // namespace cabin
