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
