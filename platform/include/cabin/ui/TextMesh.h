#pragma once
// Text in the world (road signs, number plates): glyph quads in the object's local x/y plane, facing
// a camera that looks along +z, drawn by a MeshRenderer on the same object (added when missing) with
// an unlit, alpha-blended material over the shared glyph atlas. The mesh is rebuilt only when the
// text or its settings change.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "cabin/Component.h"
#include "cabin/Math.h"
#include "cabin/ui/TextAnchor.h"

namespace cabin {

class Material;
class Mesh;
class MeshRenderer;
class TextLayout;

class TextMesh : public Component {
 public:
  TextMesh();
  ~TextMesh() override;

  std::string text;
  float characterSize = 0.25f;  // em height in local units (metres)
  // Where the object's origin sits on the block of text; lines line up the same way (left, centre, right).
  TextAnchor anchor = TextAnchor::MiddleCenter;
  Vec4 color{1.0f};
  float lineSpacing = 1.0f;
  int pixelsPerEm = 64;  // raster size of the glyphs: sharp up close without filling the atlas
  // A display window in local units (0: none), for a text that must stay inside a small screen. A text
  // wider than the window shows only what lies inside it: the window sits where a text of its width
  // would, the text starts at the window's left edge less windowOffset (so raising the offset scrolls
  // it), and glyphs crossing the window's edges are cut there. A text that fits is drawn as without.
  float windowWidth = 0.0f;
  float windowOffset = 0.0f;

  // Width and height of the text in local units (after the last rebuild).
  Vec2 size() const;
  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  const std::shared_ptr<Material>& material() const { return material_; }

  // Rebuilds the mesh now if anything changed (LateUpdate does it every frame). A text that stays as
  // it was costs a few compares: the text against the one laid out, the settings against the ones
  // built from, the atlas and the material's colour.
  void Refresh();
  // Room for texts of up to `characters` code points, so a label that changes while the game runs
  // (a speed, a song title) never allocates when it is rebuilt.
  void Reserve(size_t characters, size_t lines = 4);

  void Awake() override;
  void LateUpdate() override;

 private:
  std::unique_ptr<TextLayout> layout_;
  std::shared_ptr<Mesh> mesh_;
  std::shared_ptr<Material> material_;
  // The settings and atlas the mesh was last built from (the text is the layout's own copy).
  struct Built {
    float characterSize;
    TextAnchor anchor;
    float lineSpacing;
    int pixelsPerEm;
    uint32_t atlasReshapes;
    float windowWidth;
    float windowOffset;
  };
  void AppendGlyphs(const Vec2& texel);
  bool BuiltFromTheSame() const;
  void Rebuild();
  bool built_ = false;
  Built builtFrom_{};
  std::string_view laidOut_;  // the layout's own copy of the text last built
  int atlasWidth_ = 0;
  int atlasHeight_ = 0;
};

}  // namespace cabin
