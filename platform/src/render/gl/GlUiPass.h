#pragma once
// Draws the user interface's quads over the finished 3D image, in screen pixels with the origin at the
// bottom left, batching neighbouring quads that share a texture and clip.
#include <vector>

#include "render/gl/GlShader.h"

namespace cabin {

struct UiDrawList;
class GlTextureCache;

class GlUiPass {
 public:
  GlUiPass() = default;
  ~GlUiPass();
  GlUiPass(const GlUiPass&) = delete;
  GlUiPass& operator=(const GlUiPass&) = delete;

  bool Build();
  // Draws into the bound framebuffer of width x height pixels.
  void Draw(const UiDrawList& list, int width, int height, GlTextureCache& textures);

 private:
  struct Vertex {
    float x, y;
    float u, v;
    uint8_t color[4];
  };
  GlShader textured_, plain_;
  GLint texturedScreen_ = -1, plainScreen_ = -1;
  GLuint vao_ = 0, vbo_ = 0;
  size_t vboCapacity_ = 0;
  std::vector<Vertex> vertices_;  // grows to the largest list seen, then stays
};

}  // namespace cabin
