#include "cabin/ui/TextMesh.h"

#include <algorithm>
#include <cstring>

#include "cabin/SceneObject.h"
#include "cabin/render/Material.h"
#include "cabin/render/Mesh.h"
#include "cabin/render/MeshRenderer.h"
#include "ui/FontAtlas.h"
#include "ui/TextLayout.h"

namespace cabin {

TextMesh::TextMesh()
    : layout_(std::make_unique<TextLayout>()),
      mesh_(Mesh::Create("text")),
      material_(Material::Create(Material::Shader::Transparent, Vec4(1.0f), "text")) {
  material_->texture = FontAtlas::Instance().texture();
  material_->renderQueue = Material::kTransparentQueue;
}

TextMesh::~TextMesh() = default;

Vec2 TextMesh::size() const { return layout_->size(); }

void TextMesh::Awake() {
  MeshRenderer* renderer = GetComponent<MeshRenderer>();
  if (!renderer) renderer = &gameObject().AddComponent<MeshRenderer>();
  renderer->mesh = mesh_;
  renderer->SetMaterial(material_);
  Refresh();
}

void TextMesh::LateUpdate() { Refresh(); }

// Every input of the build below compared with what it last read. The sizes are plain float compares,
// so a NaN size never reads as unchanged and keeps taking the full path, as it always did; the colour
// is compared bit for bit, since setting the very bits again changes nothing.
bool TextMesh::BuiltFromTheSame() const {
  if (!built_) return false;
  const std::string_view laidOut = layout_->text();
  const Vec4 now = material_->color();
  return laidOut.size() == text.size() && characterSize == builtFrom_.characterSize &&
         anchor == builtFrom_.anchor && lineSpacing == builtFrom_.lineSpacing &&
         pixelsPerEm == builtFrom_.pixelsPerEm && FontAtlas::reshapes() == builtFrom_.atlasReshapes &&
         std::memcmp(&now, &color, sizeof(Vec4)) == 0 &&
         std::memcmp(laidOut.data(), text.data(), text.size()) == 0;
}

void TextMesh::Refresh() {
  if (BuiltFromTheSame()) return;
  built_ = true;
  builtFrom_ = Built{characterSize, anchor, lineSpacing, pixelsPerEm, 0};
  if (material_->color() != color) material_->SetColor(color);
  TextStyle style;
  style.fontSize = characterSize;
  style.pixelsPerUnit =
      characterSize > 0.0f ? static_cast<float>(std::max(pixelsPerEm, 1)) / characterSize : 1.0f;
  style.alignment = anchor;
  style.wrap = false;
  style.lineSpacing = lineSpacing;
  const Texture& atlas = *FontAtlas::Instance().texture();
  // A zero box at the origin: the anchor then says where the origin sits on the text.
  const bool relaid = layout_->Update(text, style, Rect{});
  builtFrom_.atlasReshapes = FontAtlas::reshapes();
  if (!relaid && atlas.width == atlasWidth_ && atlas.height == atlasHeight_) return;
  atlasWidth_ = atlas.width;
  atlasHeight_ = atlas.height;

  Mesh& m = *mesh_;
  m.Clear();
  const Vec2 texel(1.0f / static_cast<float>(atlas.width), 1.0f / static_cast<float>(atlas.height));
  const Vec3 normal(0.0f, 0.0f, -1.0f);
  for (const PlacedGlyph& g : layout_->glyphs()) {
    const auto base = static_cast<uint32_t>(m.positions.size());
    // Mesh texture coordinates run up the picture (v = 1 is the atlas's first row).
    const float u0 = static_cast<float>(g.atlasX) * texel.x;
    const float u1 = static_cast<float>(g.atlasX + g.width) * texel.x;
    const float vTop = 1.0f - static_cast<float>(g.atlasY) * texel.y;
    const float vBottom = 1.0f - static_cast<float>(g.atlasY + g.height) * texel.y;
    m.positions.insert(m.positions.end(), {Vec3(g.min.x, g.min.y, 0.0f), Vec3(g.min.x, g.max.y, 0.0f),
                                           Vec3(g.max.x, g.max.y, 0.0f), Vec3(g.max.x, g.min.y, 0.0f)});
    m.uvs.insert(m.uvs.end(), {Vec2(u0, vBottom), Vec2(u0, vTop), Vec2(u1, vTop), Vec2(u1, vBottom)});
    for (int i = 0; i < 4; ++i) {
      m.normals.push_back(normal);
      m.colors.push_back(Vec4(1.0f));
    }
    // bottom-left, top-left, top-right, bottom-right: clockwise as seen from the front.
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  m.MarkChanged();
}

void TextMesh::Reserve(size_t characters, size_t lines) {
  text.reserve(4 * characters);
  layout_->Reserve(characters, lines);
  Mesh& m = *mesh_;
  m.positions.reserve(4 * characters);
  m.normals.reserve(4 * characters);
  m.uvs.reserve(4 * characters);
  m.colors.reserve(4 * characters);
  m.indices.reserve(6 * characters);
}

}  // namespace cabin
