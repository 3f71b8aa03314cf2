#pragma once
// Puts the scene's picture onto the window where it was drawn smaller: one full-screen draw, nearest-
// filtered at a whole-number ratio and linear otherwise, tinted on the way by whatever full-screen
// veils of the interface were folded into it (so the interface need not blend them over every pixel).
#include "cabin/Math.h"
#include "render/gl/GlShader.h"

namespace cabin {

class GlStretchPass {
 public:
  bool Build();
  // Draws `texture` (sourceWidth x sourceHeight) over the whole window (width x height) as
  // picture x scale + offset.
  void Draw(GLuint texture, int sourceWidth, int sourceHeight, int width, int height, const Vec3& scale,
            const Vec3& offset, GLuint emptyVao);
  // Whether a picture of this size fills the window by whole pixels (each picture pixel a square).
  static bool WholeRatio(int sourceWidth, int sourceHeight, int width, int height);

 private:
  GlShader shader_;
  GLint source_ = -1, scale_ = -1, offset_ = -1;
};

}  // namespace cabin
