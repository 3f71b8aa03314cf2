#pragma once
// Bloom: the finished picture is shrunk, its bright parts kept and blurred at low resolution, and the
// glow added back over the picture.
#include "render/gl/GlRenderTarget.h"
#include "render/gl/GlShader.h"

namespace cabin {

class Bloom;

class GlBloomPass {
 public:
  // Passes over a picture in one Run: the shrinking blit, bright, two blurs and the add.
  static constexpr int kPasses = 5;
  bool Build();
  // Reads the bound draw framebuffer `source` (width x height) and adds the glow onto it.
  void Run(GLuint source, int width, int height, const Bloom& bloom, int divisor, GLuint emptyVao);

 private:
  GlShader bright_, blur_, add_;
  GLint brightSource_ = -1, brightTexel_ = -1, brightThreshold_ = -1;
  GLint blurSource_ = -1, blurStep_ = -1;
  GLint addSource_ = -1, addIntensity_ = -1;
  GlRenderTarget small_, a_, b_;
};

}  // namespace cabin
