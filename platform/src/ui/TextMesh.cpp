#include "cabin/ui/TextMesh.h"

#include <algorithm>
#include <bit>
#include <cmath>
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

namespace {

uint64_t Load8(const char* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

uint16_t Load2(const char* p) {
  uint16_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

uint32_t Load4(const char* p) {
  uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Equal bytes, for the short texts of signs and labels: whole words, the last one overlapping the
// one before, where a call to memcmp would cost more than the compare.
bool SameBytes(const char* a, const char* b, size_t n) {
  if (n >= 8) {
    for (size_t i = 0; i + 8 < n; i += 8)
      if (Load8(a + i) != Load8(b + i)) return false;
    return Load8(a + n - 8) == Load8(b + n - 8);
  }
  if (n >= 4) return Load4(a) == Load4(b) && Load4(a + n - 4) == Load4(b + n - 4);
  if (n >= 2) return Load2(a) == Load2(b) && Load2(a + n - 2) == Load2(b + n - 2);
  return n == 0 || a[0] == b[0];
}

uint32_t Bits(float v) { return std::bit_cast<uint32_t>(v); }

}  // namespace

// Every input of the build below compared with what it last read, bit for bit and folded into one
// test, the text's bytes last. Same bits build the same mesh (a NaN size too, which used to be laid
// out again every frame to the same glyphs); setting the very bits again changes nothing.
inline bool TextMesh::BuiltFromTheSame() const {
  const uint32_t differ = (Bits(characterSize) ^ Bits(builtFrom_.characterSize)) |
                          (Bits(lineSpacing) ^ Bits(builtFrom_.lineSpacing)) |
                          (Bits(windowWidth) ^ Bits(builtFrom_.windowWidth)) |
                          (Bits(windowOffset) ^ Bits(builtFrom_.windowOffset)) |
                          static_cast<uint32_t>(pixelsPerEm ^ builtFrom_.pixelsPerEm) |
                          static_cast<uint32_t>(anchor != builtFrom_.anchor) |
                          (FontAtlas::reshapes() ^ builtFrom_.atlasReshapes);
  if (differ != 0 || !built_ || laidOut_.size() != text.size()) return false;
  const Vec4 now = material_->color();
  return std::memcmp(&now, &color, sizeof(Vec4)) == 0 && SameBytes(laidOut_.data(), text.data(), text.size());
}

void TextMesh::Refresh() {
  if (!BuiltFromTheSame()) Rebuild();
}

void TextMesh::LateUpdate() {
  if (!BuiltFromTheSame()) Rebuild();
}

void TextMesh::Rebuild() {
  const bool windowMoved =
      !built_ || windowWidth != builtFrom_.windowWidth || windowOffset != builtFrom_.windowOffset;
  built_ = true;
  builtFrom_ = Built{characterSize, anchor, lineSpacing, pixelsPerEm, 0, windowWidth, windowOffset};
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
  laidOut_ = layout_->text();
  builtFrom_.atlasReshapes = FontAtlas::reshapes();
  if (!relaid && !windowMoved && atlas.width == atlasWidth_ && atlas.height == atlasHeight_) return;
  atlasWidth_ = atlas.width;
  atlasHeight_ = atlas.height;
  AppendGlyphs(Vec2(1.0f / static_cast<float>(atlas.width), 1.0f / static_cast<float>(atlas.height)));
}

void TextMesh::AppendGlyphs(const Vec2& texel) {
  Mesh& m = *mesh_;
  m.Clear();
  // The window's edges and how far the text moves under it; a text that fits keeps its place.
  const float width = layout_->size().x;
  const bool windowed = windowWidth > 0.0f && width > windowWidth;
  const float column = 0.5f * static_cast<float>(static_cast<int>(anchor) % 3);  // 0 left, .5 centre, 1 right
  const float left = windowed ? -column * windowWidth : -INFINITY;
  const float right = windowed ? left + windowWidth : INFINITY;
  const float shift = windowed ? left + column * width - windowOffset : 0.0f;
  const Vec3 normal(0.0f, 0.0f, -1.0f);
  for (const PlacedGlyph& g : layout_->glyphs()) {
    const float x0 = g.min.x + shift;
    const float x1 = g.max.x + shift;
    if (x1 <= left || x0 >= right) continue;
    const auto base = static_cast<uint32_t>(m.positions.size());
    // Mesh texture coordinates run up the picture (v = 1 is the atlas's first row). A glyph across an
    // edge of the window keeps the part inside, its picture cut at the same place.
    const float u0 = static_cast<float>(g.atlasX) * texel.x;
    const float u1 = static_cast<float>(g.atlasX + g.width) * texel.x;
    const float cut0 = std::max(x0, left);
    const float cut1 = std::min(x1, right);
    const float uCut0 = x0 < left ? u0 + (u1 - u0) * (cut0 - x0) / (x1 - x0) : u0;
    const float uCut1 = x1 > right ? u0 + (u1 - u0) * (cut1 - x0) / (x1 - x0) : u1;
    const float vTop = 1.0f - static_cast<float>(g.atlasY) * texel.y;
    const float vBottom = 1.0f - static_cast<float>(g.atlasY + g.height) * texel.y;
    m.positions.insert(m.positions.end(), {Vec3(cut0, g.min.y, 0.0f), Vec3(cut0, g.max.y, 0.0f),
                                           Vec3(cut1, g.max.y, 0.0f), Vec3(cut1, g.min.y, 0.0f)});
    m.uvs.insert(m.uvs.end(),
                 {Vec2(uCut0, vBottom), Vec2(uCut0, vTop), Vec2(uCut1, vTop), Vec2(uCut1, vBottom)});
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
  laidOut_ = layout_->text();  // the layout's copy may have moved
  Mesh& m = *mesh_;
  m.positions.reserve(4 * characters);
  m.normals.reserve(4 * characters);
  m.uvs.reserve(4 * characters);
  m.colors.reserve(4 * characters);
  m.indices.reserve(6 * characters);
}

}  // namespace cabin
