// World text: the mesh it builds for a plate, where it sits, and when it is rebuilt.
#include <gtest/gtest.h>

#include <cmath>

#include "cabin/Engine.h"
#include "cabin/Scene.h"
#include "cabin/render/Material.h"
#include "cabin/render/Mesh.h"
#include "cabin/render/MeshRenderer.h"
#include "cabin/ui/TextMesh.h"
#include "ui/FontAtlas.h"

using namespace cabin;

// Nothing here calls Refresh or adds a MeshRenderer: running one frame has to build the mesh and
// supply a renderer already set up with it and with the atlas as its texture.
TEST(TextMeshTest, PlateBuildsCentredGlyphQuadsForItsRenderer) {
  if (!FontAtlas::Instance().available()) GTEST_SKIP() << "no font installed";
  Engine engine;
  SceneObject& plate = CreateObject("plate");
  auto& text = plate.AddComponent<TextMesh>();
  text.text = "34 AB 123";
  text.characterSize = 0.1f;
  text.color = Vec4(0.1f, 0.1f, 0.1f, 1);
  engine.RunFrames(1);

  auto* renderer = plate.GetComponent<MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->mesh, text.mesh());
  ASSERT_NE(renderer->material(), nullptr);
  EXPECT_TRUE(renderer->material()->transparent());
  EXPECT_EQ(renderer->material()->texture, FontAtlas::Instance().texture());
  EXPECT_EQ(renderer->material()->color(), text.color);

  // Held as a reference through the text change further down, so the version check there works
  // only if a rebuild writes into this same Mesh object.
  const Mesh& m = *text.mesh();
  EXPECT_EQ(m.vertexCount(), 7 * 4);  // seven characters, the spaces draw nothing
  EXPECT_TRUE(m.Validate());
  // The bounds enclose the drawn glyph quads, whose ink is not quite symmetric about the middle of
  // the line, so the centre is allowed a small drift from the origin.
  EXPECT_NEAR((m.bounds().min.x + m.bounds().max.x) * 0.5f, 0.0f, 0.02f);
  EXPECT_NEAR((m.bounds().min.y + m.bounds().max.y) * 0.5f, 0.0f, 0.03f);
  EXPECT_GT(m.bounds().max.x - m.bounds().min.x, 0.3f);
  EXPECT_LT(m.bounds().max.y - m.bounds().min.y, 0.12f);
  // Faces the camera looking along +z, and the glyph tops sample higher v than the bottoms.
  const Vec3 n = glm::cross(m.positions[m.indices[1]] - m.positions[m.indices[0]],
                            m.positions[m.indices[2]] - m.positions[m.indices[0]]);
  // The cross product of two edges of the first triangle gives the side it faces; a negative z
  // points back at a viewer who looks along +z.
  EXPECT_LT(n.z, 0.0f);
  EXPECT_GT(m.uvs[1].y, m.uvs[0].y);

  const uint32_t version = m.version;
  engine.RunFrames(3);
  EXPECT_EQ(m.version, version);  // unchanged text: no rebuild
  // Same length and again two spaces, so the vertex count cannot reveal the change; the version
  // has to.
  text.text = "06 ZK 998";
  engine.RunFrames(1);
  EXPECT_NE(m.version, version);
  EXPECT_EQ(m.vertexCount(), 7 * 4);
}

TEST(TextMeshTest, AnchorPutsTheOriginOnTheTextCorner) {
  if (!FontAtlas::Instance().available()) GTEST_SKIP() << "no font installed";
  Engine engine;
  auto& text = CreateObject("sign").AddComponent<TextMesh>();
  text.text = "Ankara";
  text.anchor = TextAnchor::LowerLeft;
  // Builds the mesh at once, without running a frame.
  text.Refresh();
  EXPECT_GE(text.mesh()->bounds().min.x, -0.01f);
  EXPECT_GE(text.mesh()->bounds().min.y, -0.1f);  // descenders may dip a little below the block
  text.anchor = TextAnchor::UpperRight;
  text.Refresh();
  // With the origin on the upper right corner the whole text lies at negative x and y, so here the
  // maxima are bounded instead of the minima.
  EXPECT_LE(text.mesh()->bounds().max.x, 0.01f);
  EXPECT_LE(text.mesh()->bounds().max.y, 0.01f);
}

namespace {

// A text mesh made from nothing with the same settings: what a kept one must read like.
void ExpectLikeAFreshOne(const TextMesh& kept, const char* when) {
  // A new component has no kept state to reuse, so it shows what a full build gives. Its settings
  // are copied one by one: a new setting that shapes the mesh must be copied here as well, or the
  // two would be built from different input.
  TextMesh& fresh = CreateObject("fresh").AddComponent<TextMesh>();
  fresh.text = kept.text;
  fresh.characterSize = kept.characterSize;
  fresh.anchor = kept.anchor;
  fresh.color = kept.color;
  fresh.lineSpacing = kept.lineSpacing;
  fresh.pixelsPerEm = kept.pixelsPerEm;
  fresh.windowWidth = kept.windowWidth;
  fresh.windowOffset = kept.windowOffset;
  fresh.Refresh();
  const Mesh& a = *kept.mesh();
  const Mesh& b = *fresh.mesh();
  // Compared exactly, with no tolerance: both meshes come from the same settings and the same
  // atlas, so any difference means that the kept one is out of date.
  EXPECT_EQ(a.positions, b.positions) << when;
  EXPECT_EQ(a.uvs, b.uvs) << when;
  EXPECT_EQ(a.indices, b.indices) << when;
  EXPECT_EQ(kept.size(), fresh.size()) << when;
  // The colour is checked on the material and against the text's own setting, so a material
  // recoloured from outside must have been set back by the frame that ran before.
  EXPECT_EQ(kept.material()->color(), kept.color) << when;
  // Without this every comparison would leave one more text in the scene for the following frames
  // to update.
  Destroy(fresh.gameObject());
}

}  // namespace

TEST(TextMeshTest, EveryWayOfChangingTheTextOrItsLookRebuildsItAsAFreshOneWould) {
  if (!FontAtlas::Instance().available()) GTEST_SKIP() << "no font installed";
  Engine engine;
  auto& text = CreateObject("plate").AddComponent<TextMesh>();
  text.text = "34 AB 123";
  engine.RunFrames(1);
  struct Change {
    const char* name;
    // A plain function pointer, so the lambdas below capture nothing and can touch only the text
    // they are given.
    void (*apply)(TextMesh&);
  };
  // The changes add up on one text, so their order matters: an edit by index needs the text set
  // just before it to be long enough. Edits in place keep the length and go through no method of
  // TextMesh, so it must notice them from the contents. They strike different positions in texts
  // of one, two, three, five and nine characters, because a comparison that skipped some bytes
  // could miss one of them.
  const Change changes[] = {
      {"the same text again", [](TextMesh& t) { t.text = "34 AB 123"; }},
      {"one character edited in place", [](TextMesh& t) { t.text[1] = '5'; }},
      {"a new text of the same length", [](TextMesh& t) { t.text = "06 ZK 998"; }},
      {"its last character edited in place", [](TextMesh& t) { t.text.back() = '7'; }},
      {"room made for longer texts", [](TextMesh& t) { t.Reserve(300); }},
      {"then its first character edited", [](TextMesh& t) { t.text[0] = '1'; }},
      {"a short text", [](TextMesh& t) { t.text = "A7"; }},
      {"its second letter edited", [](TextMesh& t) { t.text[1] = '8'; }},
      {"a single letter", [](TextMesh& t) { t.text.assign(1, '7'); }},
      {"that letter edited", [](TextMesh& t) { t.text[0] = '4'; }},
      {"three letters", [](TextMesh& t) { t.text = "A7x"; }},
      {"the last of them edited", [](TextMesh& t) { t.text[2] = 'y'; }},
      {"five letters", [](TextMesh& t) { t.text = "E5 km"; }},
      {"the fourth of them edited", [](TextMesh& t) { t.text[3] = 'M'; }},
      {"appended to", [](TextMesh& t) { t.text.append(" KM"); }},
      {"cleared", [](TextMesh& t) { t.text.clear(); }},
      {"Turkish letters", [](TextMesh& t) { t.text.assign("İstanbul 25"); }},
      {"another language: glyphs new to the atlas", [](TextMesh& t) { t.text = "搜索 25 şğ"; }},
      {"two lines", [](TextMesh& t) { t.text = "Ankara\n12 km"; }},
      {"larger letters", [](TextMesh& t) { t.characterSize = 0.4f; }},
      {"another anchor", [](TextMesh& t) { t.anchor = TextAnchor::LowerRight; }},
      {"lines further apart", [](TextMesh& t) { t.lineSpacing = 1.5f; }},
      {"a coarser raster", [](TextMesh& t) { t.pixelsPerEm = 24; }},
      {"a new colour", [](TextMesh& t) { t.color = Vec4(1.0f, 0.2f, 0.1f, 1.0f); }},
      {"the material recoloured from outside", [](TextMesh& t) { t.material()->SetColor(Vec4(0, 0, 1, 1)); }},
      {"a display window narrower than the text", [](TextMesh& t) { t.windowWidth = 0.5f; }},
      {"the text moved under the window", [](TextMesh& t) { t.windowOffset = 0.3f; }},
      {"the window taken away", [](TextMesh& t) { t.windowWidth = 0.0f; }},
  };
  for (const Change& change : changes) {
    change.apply(text);
    // This frame has to notice the change and rebuild; the second one below has nothing to notice
    // and must leave a mesh that is still right.
    engine.RunFrames(1);
    ExpectLikeAFreshOne(text, change.name);
    engine.RunFrames(1);  // unchanged since: the kept mesh
    ExpectLikeAFreshOne(text, change.name);
  }

  // The atlas grows to its largest (every uv moves), then starts afresh (every glyph moves) under a
  // text that stays the same.
  const Texture& atlas = *FontAtlas::Instance().texture();
  // Requests the characters from A to z at one pixel size after another, from the largest down to
  // 21, and tests the condition before each request so that it stops at the first glyph that meets
  // it. The lower limit ends the loop even if the condition is never met, which the callers'
  // asserts then report.
  auto fillUntil = [](auto reshaped) {
    for (int px = FontAtlas::kMaxPixelSize; !reshaped() && px > 20; --px)
      for (uint32_t cp = 'A'; cp <= 'z' && !reshaped(); ++cp) FontAtlas::Instance().GetGlyph(cp, px);
  };
  const uint32_t generation = FontAtlas::Instance().generation();
  // The atlas is shared by the whole process, so earlier tests may already have grown it to its
  // largest; then there is no growth left to watch.
  if (atlas.width < FontAtlas::kMaxAtlasSize || atlas.height < FontAtlas::kMaxAtlasSize) {
    fillUntil(
        [&] { return atlas.width == FontAtlas::kMaxAtlasSize && atlas.height == FontAtlas::kMaxAtlasSize; });
    // Growing must not count as a new generation. A text that watched only the generation would
    // therefore keep uvs scaled for the smaller atlas.
    ASSERT_EQ(FontAtlas::Instance().generation(), generation);
    engine.RunFrames(1);
    ExpectLikeAFreshOne(text, "the atlas grown");
  }
  fillUntil([&] { return FontAtlas::Instance().generation() != generation; });
  // Tells a real fresh start from a loop that merely ran out of sizes.
  ASSERT_NE(FontAtlas::Instance().generation(), generation);
  engine.RunFrames(1);
  ExpectLikeAFreshOne(text, "the atlas started afresh");
}

// A display window: a text that fits is drawn exactly as without one; a longer one is drawn only
// inside the window, wherever the anchor puts the window and however far the text has moved under
// it, with the glyphs across an edge cut there and their pictures cut at the same place.
TEST(TextMeshTest, ADisplayWindowCutsALongTextToItsWidthAndLeavesOneThatFits) {
  if (!FontAtlas::Instance().available()) GTEST_SKIP() << "no font installed";
  Engine engine;
  auto& open = CreateObject("open").AddComponent<TextMesh>();
  auto& windowed = CreateObject("windowed").AddComponent<TextMesh>();
  // Gives both texts the same settings but only one of them a window, so the open mesh serves as
  // the uncut reference.
  const auto build = [&](const char* text, TextAnchor anchor, float width, float offset) {
    for (TextMesh* t : {&open, &windowed}) {
      t->text = text;
      t->characterSize = 0.1f;
      t->anchor = anchor;
    }
    windowed.windowWidth = width;
    windowed.windowOffset = offset;
    open.Refresh();
    windowed.Refresh();
  };

  int cutGlyphs = 0;
  for (const TextAnchor anchor : {TextAnchor::MiddleLeft, TextAnchor::MiddleCenter, TextAnchor::LowerRight}) {
    SCOPED_TRACE(static_cast<int>(anchor));
    // The window is far wider than the text, so the offset of 0.7 must be ignored as well.
    build("Night Drive", anchor, 5.0f, 0.7f);
    EXPECT_EQ(windowed.mesh()->positions, open.mesh()->positions) << "a text that fits keeps its place";
    EXPECT_EQ(windowed.mesh()->uvs, open.mesh()->uvs);

    const float width = 0.6f;
    // The remainder by 3 is the anchor's column: 0, 1 and 2 give shares of 0, 0.5 and 1, which
    // relies on TextAnchor listing left, centre and right in turn. With a width of 0.6 the window
    // starts at 0, -0.3 or -0.6.
    const float share = 0.5f * static_cast<float>(static_cast<int>(anchor) % 3);
    const float left = -share * width;
    for (const float offset : {0.0f, 0.37f, 1.5f}) {
      SCOPED_TRACE(offset);
      build("The Long Night Drive Orchestra - Somewhere Past the Last Exit", anchor, width, offset);
      // At the largest offset, 1.5, the window shows the text from 1.5 to 2.1, so the text must be
      // longer than that to fill it.
      ASSERT_GT(open.size().x, width + 1.5f);
      const Mesh& cut = *windowed.mesh();
      const Mesh& whole = *open.mesh();
      // With an empty mesh the loop over its quads would check nothing.
      ASSERT_GT(cut.vertexCount(), 0);
      EXPECT_LT(cut.vertexCount(), whole.vertexCount());
      EXPECT_TRUE(cut.Validate());
      EXPECT_GE(cut.bounds().min.x, left);
      EXPECT_LE(cut.bounds().max.x, left + width);
      // A tenth of the width is left open because a space or the gap between two glyphs may fall
      // on the right edge.
      EXPECT_GT(cut.bounds().max.x, left + 0.9f * width) << "the text fills the window";
      // Every quad is a part of a whole glyph moved by the same amount, its texture cut in proportion.
      const float shift = left + share * open.size().x - offset;
      // The shift takes a whole glyph to its place under the window. For a centred text 3 wide and
      // an offset of 0.37, the open text starts at -1.5 and the shift is -0.3 + 1.5 - 0.37 = 0.83,
      // so the moved text starts at -0.67.
      for (int q = 0; q < cut.vertexCount() / 4; ++q) {
        // Vertices 0 and 2 are opposite corners, enough to give the left and right edges and both
        // heights.
        const Vec3& a = cut.positions[4 * q];
        const Vec3& b = cut.positions[4 * q + 2];
        bool found = false;
        for (int w = 0; w < whole.vertexCount() / 4 && !found; ++w) {
          const Vec3& wa = whole.positions[4 * w];
          const Vec3& wb = whole.positions[4 * w + 2];
          // The window moves and cuts the text only sideways, so heights must match exactly, while
          // x is allowed for rounding.
          if (wa.y != a.y || wb.y != b.y || a.x < wa.x + shift - 1e-5f || b.x > wb.x + shift + 1e-5f)
            continue;
          const float u0 = whole.uvs[4 * w].x, u1 = whole.uvs[4 * w + 2].x;
          // The u a glyph has at a given x, if its picture is not squeezed: for a glyph from 0 to
          // 0.1 with u from 0.2 to 0.3, a cut at 0.04 must sample 0.24.
          const auto uAt = [&](float x) { return u0 + (u1 - u0) * (x - (wa.x + shift)) / (wb.x - wa.x); };
          found = std::abs(cut.uvs[4 * q].x - uAt(a.x)) < 1e-5f &&
                  std::abs(cut.uvs[4 * q + 2].x - uAt(b.x)) < 1e-5f;
          // Counts a matched quad that is narrower than its glyph on either side.
          cutGlyphs += found && (a.x > wa.x + shift + 1e-5f || b.x < wb.x + shift - 1e-5f);
        }
        EXPECT_TRUE(found) << "quad " << q;
      }
    }
  }
  // Guards the checks above: if no glyph were ever cut, they would pass without having tested a
  // cut.
  EXPECT_GT(cutGlyphs, 0) << "some glyphs stood across an edge";
}
