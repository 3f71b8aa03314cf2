// World text: the mesh it builds for a plate, where it sits, and when it is rebuilt.
#include <gtest/gtest.h>

#include "cabin/Engine.h"
#include "cabin/Scene.h"
#include "cabin/render/Material.h"
#include "cabin/render/Mesh.h"
#include "cabin/render/MeshRenderer.h"
#include "cabin/ui/TextMesh.h"
#include "ui/FontAtlas.h"

using namespace cabin;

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

  const Mesh& m = *text.mesh();
  EXPECT_EQ(m.vertexCount(), 7 * 4);  // seven characters, the spaces draw nothing
  EXPECT_TRUE(m.Validate());
  EXPECT_NEAR((m.bounds().min.x + m.bounds().max.x) * 0.5f, 0.0f, 0.02f);
  EXPECT_NEAR((m.bounds().min.y + m.bounds().max.y) * 0.5f, 0.0f, 0.03f);
  EXPECT_GT(m.bounds().max.x - m.bounds().min.x, 0.3f);
  EXPECT_LT(m.bounds().max.y - m.bounds().min.y, 0.12f);
  // Faces the camera looking along +z, and the glyph tops sample higher v than the bottoms.
  const Vec3 n = glm::cross(m.positions[m.indices[1]] - m.positions[m.indices[0]],
                            m.positions[m.indices[2]] - m.positions[m.indices[0]]);
  EXPECT_LT(n.z, 0.0f);
  EXPECT_GT(m.uvs[1].y, m.uvs[0].y);

  const uint32_t version = m.version;
  engine.RunFrames(3);
  EXPECT_EQ(m.version, version);  // unchanged text: no rebuild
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
  text.Refresh();
  EXPECT_GE(text.mesh()->bounds().min.x, -0.01f);
  EXPECT_GE(text.mesh()->bounds().min.y, -0.1f);  // descenders may dip a little below the block
  text.anchor = TextAnchor::UpperRight;
  text.Refresh();
  EXPECT_LE(text.mesh()->bounds().max.x, 0.01f);
  EXPECT_LE(text.mesh()->bounds().max.y, 0.01f);
}

namespace {

// A text mesh made from nothing with the same settings: what a kept one must read like.
void ExpectLikeAFreshOne(const TextMesh& kept, const char* when) {
  TextMesh& fresh = CreateObject("fresh").AddComponent<TextMesh>();
  fresh.text = kept.text;
  fresh.characterSize = kept.characterSize;
  fresh.anchor = kept.anchor;
  fresh.color = kept.color;
  fresh.lineSpacing = kept.lineSpacing;
  fresh.pixelsPerEm = kept.pixelsPerEm;
  fresh.Refresh();
  const Mesh& a = *kept.mesh();
  const Mesh& b = *fresh.mesh();
  EXPECT_EQ(a.positions, b.positions) << when;
  EXPECT_EQ(a.uvs, b.uvs) << when;
  EXPECT_EQ(a.indices, b.indices) << when;
  EXPECT_EQ(kept.size(), fresh.size()) << when;
  EXPECT_EQ(kept.material()->color(), kept.color) << when;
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
    void (*apply)(TextMesh&);
  };
  const Change changes[] = {
      {"the same text again", [](TextMesh& t) { t.text = "34 AB 123"; }},
      {"one character edited in place", [](TextMesh& t) { t.text[1] = '5'; }},
      {"a new text of the same length", [](TextMesh& t) { t.text = "06 ZK 998"; }},
      {"its last character edited in place", [](TextMesh& t) { t.text.back() = '7'; }},
      {"room made for longer texts", [](TextMesh& t) { t.Reserve(300); }},
      {"then its first character edited", [](TextMesh& t) { t.text[0] = '1'; }},
      {"a short text", [](TextMesh& t) { t.text = "A7"; }},
      {"its second letter edited", [](TextMesh& t) { t.text[1] = '8'; }},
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
  };
  for (const Change& change : changes) {
    change.apply(text);
    engine.RunFrames(1);
    ExpectLikeAFreshOne(text, change.name);
    engine.RunFrames(1);  // unchanged since: the kept mesh
    ExpectLikeAFreshOne(text, change.name);
  }

  // The atlas grows to its largest (every uv moves), then starts afresh (every glyph moves) under a
  // text that stays the same.
  const Texture& atlas = *FontAtlas::Instance().texture();
  auto fillUntil = [](auto reshaped) {
    for (int px = FontAtlas::kMaxPixelSize; !reshaped() && px > 20; --px)
      for (uint32_t cp = 'A'; cp <= 'z' && !reshaped(); ++cp) FontAtlas::Instance().GetGlyph(cp, px);
  };
  const uint32_t generation = FontAtlas::Instance().generation();
  if (atlas.width < FontAtlas::kMaxAtlasSize || atlas.height < FontAtlas::kMaxAtlasSize) {
    fillUntil(
        [&] { return atlas.width == FontAtlas::kMaxAtlasSize && atlas.height == FontAtlas::kMaxAtlasSize; });
    ASSERT_EQ(FontAtlas::Instance().generation(), generation);
    engine.RunFrames(1);
    ExpectLikeAFreshOne(text, "the atlas grown");
  }
  fillUntil([&] { return FontAtlas::Instance().generation() != generation; });
  ASSERT_NE(FontAtlas::Instance().generation(), generation);
  engine.RunFrames(1);
  ExpectLikeAFreshOne(text, "the atlas started afresh");
}
