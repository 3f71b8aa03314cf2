#pragma once
// Puts the scene's picture onto the window where it was drawn smaller, nearest-filtered at a whole-
// number ratio and linear otherwise: a scaled blit, which llvmpipe does for less than a draw, or,
// when full-screen veils of the interface were folded into the picture, one full-screen draw that
// tints it on the way (so the interface need not blend them over every pixel). Where a big opaque
// panel of the interface will cover part of the window, the draw leaves that part out.
#include "cabin/Math.h"
#include "render/gl/GlTintedWindowDraw.h"

namespace cabin {

class GlStretchPass {
 public:
  bool Build();
  // Puts the picture of `framebuffer`, whose colour is `texture` (sourceWidth x sourceHeight), over
  // the window (width x height) as picture x scale + offset, except perhaps inside `hole` (whole
  // window pixels x0, y0, x1, y1, which the interface will paint over; empty when x1 <= x0).
  void Draw(GLuint framebuffer, GLuint texture, int sourceWidth, int sourceHeight, int width, int height,
            const Vec3& scale, const Vec3& offset, const Vec4& hole, GLuint emptyVao);
  // Whether a picture of this size fills the window by whole pixels (each picture pixel a square).
  static bool WholeRatio(int sourceWidth, int sourceHeight, int width, int height);
  // Whether the stretch leaves the hole out: a draw around it must save more than a blit of the
  // whole window would (with a tint there is a draw anyway).
  static bool CutsHole(const Vec4& hole, int width, int height, bool tinted);

 private:
  GlTintedWindowDraw draw_;
};

}  // namespace cabin
