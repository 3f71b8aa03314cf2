#pragma once
// Puts the scene's picture onto the window where it was drawn smaller, nearest-filtered at a whole-
// number ratio and linear otherwise: a scaled blit, which llvmpipe does for less than a draw, or,
// when full-screen veils of the interface were folded into the picture, one full-screen draw that
// tints it on the way (so the interface need not blend them over every pixel).
#include "cabin/Math.h"
#include "render/gl/GlShader.h"

namespace cabin {

class GlStretchPass {
 public:
  bool Build();
  // Puts the picture of `framebuffer`, whose colour is `texture` (sourceWidth x sourceHeight), over
  // the whole window (width x height) as picture x scale + offset.
  void Draw(GLuint framebuffer, GLuint texture, int sourceWidth, int sourceHeight, int width, int height,
            const Vec3& scale, const Vec3& offset, GLuint emptyVao);
  // Whether a picture of this size fills the window by whole pixels (each picture pixel a square).
  static bool WholeRatio(int sourceWidth, int sourceHeight, int width, int height);

 private:
  GlShader shader_;
  GLint source_ = -1, scale_ = -1, offset_ = -1;
};

}  // namespace cabin
