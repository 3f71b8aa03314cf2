#pragma once
// Draws the user interface's quads over the finished 3D image, in screen pixels with the origin at the
// bottom left, batching neighbouring quads that share a texture and clip.
#include <vector>

#include "cabin/Math.h"
#include "render/gl/GlShader.h"

namespace cabin {

struct Texture;
struct UiDrawList;
class GlTextureCache;
class UiOverdraw;

class GlUiPass {
 public:
  GlUiPass() = default;
  ~GlUiPass();
  GlUiPass(const GlUiPass&) = delete;
  GlUiPass& operator=(const GlUiPass&) = delete;

  bool Build();
  // Draws into the window's framebuffer of width x height pixels, with the quads' colours and the
  // folded veils of `overdraw` (built for this list). Unless the stretch already tinted the picture
  // with what the veils left for it, that tint goes first as one full-screen quad. Returns the draws
  // it made.
  int Draw(const UiDrawList& list, const UiOverdraw& overdraw, bool sceneTinted, int width, int height,
           GlTextureCache& textures);
  // How many quads Draw would put on the screen (the veils' tint quad included).
  static int QuadsDrawn(const UiDrawList& list, const UiOverdraw& overdraw, bool sceneTinted);

 private:
  struct Vertex {
    float x, y;
    float u, v;
    uint8_t color[4];
  };
  // One draw: a run of the list's quads that share a texture, a clip and whether they blend.
  struct Batch {
    GLint first;
    GLsizei count;
    const Texture* texture;
    int clip;
    bool blend;
  };
  void PutQuad(const Vec2 corners[4], const Vec2 uvs[4], const uint8_t color[4]);
  // A plain fill over `rect` (window pixels) except where `hole` is.
  void PutPlainAround(const Vec4& rect, const Vec4& hole, const uint8_t color[4]);

  GlShader textured_, plain_;
  GLint texturedScreen_ = -1, plainScreen_ = -1;
  GLuint vao_ = 0, vbo_ = 0;
  size_t vboCapacity_ = 0;
  std::vector<Vertex> vertices_;  // grows to the largest list seen, then stays
  size_t vertexCount_ = 0;
  std::vector<Batch> batches_;  // likewise
};

}  // namespace cabin
