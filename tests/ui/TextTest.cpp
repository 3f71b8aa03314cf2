// Glyphs in the atlas, line layout and decoding of broken text.
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "cabin/ui/Text.h"
#include "cabin/ui/UiDrawList.h"
#include "ui/FontAtlas.h"
#include "ui/TextLayout.h"
#include "ui/Utf8.h"

using namespace cabin;

namespace {

// Looks for any pixel with alpha above zero in the glyph's box. Pixels are four bytes with alpha
// last: in an atlas 256 wide, a glyph at x 10, y 2 starts at (2 * 256 + 10) * 4 + 3 = 2091. An
// empty box has no ink.
bool HasInk(const Glyph& g) {
  const Texture& t = *FontAtlas::Instance().texture();
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x)
      if (t.pixels[(static_cast<size_t>(g.atlasY + y) * t.width + g.atlasX + x) * 4 + 3] > 0) return true;
  return false;
}

bool HaveFonts() { return FontAtlas::Instance().available(); }

}  // namespace

TEST(Utf8Test, DecodesAndReplacesBrokenBytes) {
  std::vector<uint32_t> cps;
  DecodeUtf8("a\xC4\x9F\xE6\x90\x9C", cps);  // a ğ 搜
  EXPECT_EQ(cps, (std::vector<uint32_t>{'a', 0x011F, 0x641C}));
  // The vector is not cleared between calls, so this comparison also requires DecodeUtf8 to drop
  // the earlier result. Each byte of the broken sequence becomes its own replacement character.
  DecodeUtf8("\xE6\x90", cps);  // cut short at the end of the string
  EXPECT_EQ(cps, (std::vector<uint32_t>{0xFFFD, 0xFFFD}));
  // Read leniently, these two bytes would give 0x2F, the slash, and two code points in all; three
  // means that each was replaced and the x after them survived.
  DecodeUtf8("\xC0\xAFx", cps);  // overlong slash
  EXPECT_EQ(cps.back(), static_cast<uint32_t>('x'));
  EXPECT_EQ(cps.size(), 3u);
}

TEST(FontAtlasTest, HasTurkishAndChineseGlyphs) {
  if (!HaveFonts()) GTEST_SKIP() << "no font installed";
  for (uint32_t cp : {0x011Fu, 0x015Fu, 0x0131u, 0x0130u, 0x00E7u, 0x00F6u, 0x00FCu}) {
    const Glyph g = FontAtlas::Instance().GetGlyph(cp, 32);
    EXPECT_TRUE(g.present && HasInk(g)) << std::hex << cp;
  }
  const Glyph search = FontAtlas::Instance().GetGlyph(0x641C, 32);  // 搜
  // The Turkish letters have been checked by now; only the Chinese part depends on this font.
  if (!search.present) GTEST_SKIP() << "no font with Chinese glyphs (fonts-wqy-microhei)";
  EXPECT_TRUE(HasInk(search));
  EXPECT_GT(search.width, 10);
  EXPECT_GT(search.advance, 20.0f);
}

TEST(TextLayoutTest, WrapsAtSpacesAndBetweenChineseCharacters) {
  if (!HaveFonts()) GTEST_SKIP() << "no font installed";
  TextStyle style;
  style.fontSize = 20.0f;
  // The height of one line serves as the unit: dividing a layout's height by it gives the number
  // of lines.
  const float oneLine = TextLayout::Measure("Hız", 20.0f).y;
  ASSERT_GT(oneLine, 0.0f);

  TextLayout layout;
  const float wordWidth = TextLayout::Measure("Kilometre", 20.0f).x;
  // One and a half words of width hold one word but not two, so three words need three lines.
  layout.Update("Kilometre Kilometre Kilometre", style, Rect{0, 0, wordWidth * 1.5f, 400});
  EXPECT_NEAR(layout.size().y / oneLine, 3.0f, 0.01f);
  EXPECT_LE(layout.size().x, wordWidth * 1.5f);

  const float hanWidth = TextLayout::Measure("搜索搜索", 20.0f).x;
  if (hanWidth <= 0.0f) return;
  // Room for four characters plus one percent for rounding, but not for a fifth: eight characters
  // without a space make two lines.
  layout.Update("搜索搜索搜索搜索", style, Rect{0, 0, hanWidth * 1.01f, 400});
  EXPECT_NEAR(layout.size().y / oneLine, 2.0f, 0.01f);

  // The box is now only one word wide, yet without wrapping the text must stay on one line and run
  // past it.
  style.wrap = false;
  layout.Update("Kilometre Kilometre Kilometre", style, Rect{0, 0, wordWidth, 400});
  EXPECT_NEAR(layout.size().y / oneLine, 1.0f, 0.01f);
}

TEST(TextLayoutTest, AlignmentPlacesTheBlockInTheBox) {
  if (!HaveFonts()) GTEST_SKIP() << "no font installed";
  TextStyle style;
  style.fontSize = 30.0f;
  const Rect box{0, 0, 600, 200};
  // Returns the box around the placed glyphs. Starting from infinities, a layout without glyphs
  // would fail the checks below instead of passing as a box at zero.
  auto bounds = [&](TextAnchor a) {
    style.alignment = a;
    TextLayout layout;
    layout.Update("Ankara 25 KM", style, box);
    Vec2 lo(INFINITY), hi(-INFINITY);
    for (const PlacedGlyph& g : layout.glyphs()) lo = glm::min(lo, g.min), hi = glm::max(hi, g.max);
    return std::pair(lo, hi);
  };
  const auto [ulLo, ulHi] = bounds(TextAnchor::UpperLeft);
  const auto [mcLo, mcHi] = bounds(TextAnchor::MiddleCenter);
  const auto [lrLo, lrHi] = bounds(TextAnchor::LowerRight);
  EXPECT_LT(ulLo.x, 5.0f);
  // The y axis points up, so the top of the 200 high box is at y 200.
  EXPECT_GT(ulHi.y, 170.0f);
  EXPECT_NEAR((mcLo.x + mcHi.x) * 0.5f, 300.0f, 6.0f);
  EXPECT_NEAR((mcLo.y + mcHi.y) * 0.5f, 100.0f, 8.0f);
  EXPECT_GT(lrHi.x, 590.0f);
  EXPECT_LT(lrLo.y, 30.0f);
}

TEST(FontAtlasTest, StartsAfreshWhenFullAndLabelsLayOutAgain) {
  if (!FontAtlas::Instance().available()) GTEST_SKIP() << "no font installed";
  if (!FontAtlas::Instance().GetGlyph(0x641C, 32).present) GTEST_SKIP() << "no font with Chinese glyphs";
  TextStyle style;
  style.fontSize = 24.0f;
  TextLayout label;
  label.Update("Radyo 搜索", style, Rect{0, 0, 500, 100});
  const uint32_t generation = FontAtlas::Instance().generation();
  // Large Chinese glyphs until the atlas, at its largest, has no room left.
  for (uint32_t cp = 0x4E00; FontAtlas::Instance().generation() == generation && cp < 0x4E00 + 2000; ++cp)
    FontAtlas::Instance().GetGlyph(cp, FontAtlas::kMaxPixelSize);
  // The loop also ends after 2000 characters, so this makes sure that the atlas really started
  // afresh.
  ASSERT_NE(FontAtlas::Instance().generation(), generation);
  EXPECT_EQ(FontAtlas::Instance().texture()->width, FontAtlas::kMaxAtlasSize);

  // The label notices, lays out again and points at glyphs that are really in the new atlas.
  EXPECT_TRUE(label.Update("Radyo 搜索", style, Rect{0, 0, 500, 100}));
  // Eight characters, of which the space places no glyph.
  ASSERT_EQ(label.glyphs().size(), 7u);
  const Texture& t = *FontAtlas::Instance().texture();
  for (const PlacedGlyph& g : label.glyphs()) {
    // Coordinates kept from the old atlas could point at blank pixels, so each glyph must find ink
    // where it now claims to be.
    int ink = 0;
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x)
        ink += t.pixels[(static_cast<size_t>(g.atlasY + y) * t.width + g.atlasX + x) * 4 + 3] > 0;
    EXPECT_GT(ink, 0);
  }
}

class TextDrawTest : public UiFixture {};

TEST_F(TextDrawTest, LabelsDrawGlyphQuadsFromTheAtlas) {
  if (!HaveFonts()) GTEST_SKIP() << "no font installed";
  SceneObject& o = CreateObject("label", canvasObject);
  // Puts the label's box at 100..700 by 100..200 on screen, the source of the limits checked on
  // the quads below.
  RectTransform::Of(o).Place({0, 0}, {0, 0}, {100, 100}, {600, 100});
  Text& text = o.AddComponent<Text>();
  text.text = "Radyo kapalı";
  text.color = Vec4(0, 1, 0, 1);
  const UiDrawList& list = BuildUiDrawList(1920, 1080);
  ASSERT_EQ(list.quads.size(), 11u);  // one per letter, none for the space
  for (const UiQuad& q : list.quads) {
    EXPECT_EQ(q.texture, FontAtlas::Instance().texture().get());
    EXPECT_EQ(q.color, Vec4(0, 1, 0, 1));
    EXPECT_GE(q.corners[0].x, 100.0f);
    EXPECT_LE(q.corners[2].y, 200.5f);
  }
  // The same label next frame lays nothing out again and yields the same quads.
  const std::vector<UiQuad> first = list.quads;
  // The first quads were copied because BuildUiDrawList returns a reference, and another call may
  // refill the list behind it.
  const UiDrawList& again = BuildUiDrawList(1920, 1080);
  ASSERT_EQ(again.quads.size(), first.size());
  EXPECT_EQ(again.quads[3].corners[2], first[3].corners[2]);

  text.text = "";
  // An empty label adds no quad, and nothing else on the canvas draws one.
  EXPECT_TRUE(BuildUiDrawList(1920, 1080).quads.empty());
}
