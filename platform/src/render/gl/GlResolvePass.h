#pragma once
// Puts the multisampled picture of the highest level onto the window in one draw that averages each
// pixel's samples and tints the result with the interface's folded veils on the way, as the
// stretch does at the levels below. Without it the veils
// would be one more blended quad over the whole window (at 4x multisampling the window's pixels are what is
// dear). Where a big opaque panel of the interface will paint over part of the window, the draw leaves that
// part out. Where there is neither tint nor hole a blit resolves the picture for about the same cost.
#include "cabin/Math.h"
#include "render/gl/GlTintedWindowDraw.h"

namespace cabin {

class GlResolvePass {
 public:
  // Whether a draw is worth it for this tint and hole (otherwise a blit serves).
  static bool Wanted(const Vec3& scale, const Vec3& offset, const Vec4& hole, int width, int height);
  // Resolves `texture` (a GL_TEXTURE_2D_MULTISAMPLE of `samples` samples, width x height like the
  // window) into the window as picture x scale + offset, except inside `hole` (whole window pixels
  // x0, y0, x1, y1; empty when x1 <= x0) when that saves enough. False when its program cannot be
  // built here (GLES 3.0 has no multisampled textures); the caller then blits.
  bool Draw(GLuint texture, int samples, int width, int height, const Vec3& scale, const Vec3& offset,
            const Vec4& hole, GLuint emptyVao);

 private:
  bool Ensure(int samples);

  GlTintedWindowDraw draw_;
  int samples_ = 0;  // the count the programs were built for
  bool failed_ = false;
};

}  // namespace cabin
