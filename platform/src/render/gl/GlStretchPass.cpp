#include "render/gl/GlStretchPass.h"

#include "render/gl/ShaderSources.h"

namespace cabin {

bool GlStretchPass::Build() { return draw_.Build("stretch", "stretch-pieces", shaders::kStretchFragment); }

bool GlStretchPass::WholeRatio(int sourceWidth, int sourceHeight, int width, int height) {
  return sourceWidth > 0 && sourceHeight > 0 && width % sourceWidth == 0 && height % sourceHeight == 0 &&
         width / sourceWidth == height / sourceHeight;
}

bool GlStretchPass::CutsHole(const Vec4& hole, int width, int height, bool tinted) {
  if (hole.z <= hole.x || hole.w <= hole.y || width <= 0 || height <= 0) return false;
  // On llvmpipe the blit was measured 0.7-3 ms a frame cheaper than a draw over the whole window
  // (up to a third of it), so a draw around the hole pays only where the hole is bigger than that;
  // a tinting draw gains from any hole that is more than a sliver.
  const float share =
      (hole.z - hole.x) * (hole.w - hole.y) / (static_cast<float>(width) * static_cast<float>(height));
  return share >= (tinted ? 0.05f : 0.3f);
}

void GlStretchPass::Draw(GLuint framebuffer, GLuint texture, int sourceWidth, int sourceHeight, int width,
                         int height, const Vec3& scale, const Vec3& offset, const Vec4& hole,
                         GLuint emptyVao) {
  // At a whole-number ratio each picture pixel covers a square of window pixels, and the nearest
  // filter shows exactly those pixels (a shade crisper than blending them) for one read, not four.
  const bool whole = WholeRatio(sourceWidth, sourceHeight, width, height);
  const bool tinted = GlTintedWindowDraw::Tinted(scale, offset);
  const bool cut = CutsHole(hole, width, height, tinted);
  if (!tinted && !cut) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, sourceWidth, sourceHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      whole ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    return;
  }
  draw_.Draw(GL_TEXTURE_2D, texture, whole ? GL_NEAREST : GL_LINEAR, width, height, scale, offset, hole, cut,
             emptyVao);
}

}  // namespace cabin
