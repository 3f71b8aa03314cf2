#include "render/gl/GlStretchPass.h"

#include <glm/gtc/type_ptr.hpp>

#include "render/gl/GlFullscreen.h"
#include "render/gl/ShaderSources.h"

namespace cabin {

bool GlStretchPass::Build() {
  if (!shader_.Build("stretch", shaders::kFullscreenVertex, shaders::kStretchFragment)) return false;
  source_ = shader_.Uniform("uSource");
  scale_ = shader_.Uniform("uScale");
  offset_ = shader_.Uniform("uOffset");
  return true;
}

bool GlStretchPass::WholeRatio(int sourceWidth, int sourceHeight, int width, int height) {
  return sourceWidth > 0 && sourceHeight > 0 && width % sourceWidth == 0 && height % sourceHeight == 0 &&
         width / sourceWidth == height / sourceHeight;
}

void GlStretchPass::Draw(GLuint framebuffer, GLuint texture, int sourceWidth, int sourceHeight, int width,
                         int height, const Vec3& scale, const Vec3& offset, GLuint emptyVao) {
  // At a whole-number ratio each picture pixel covers a square of window pixels, and the nearest
  // filter shows exactly those pixels (a shade crisper than blending them) for one read, not four.
  const bool whole = WholeRatio(sourceWidth, sourceHeight, width, height);
  if (scale == Vec3(1.0f) && offset == Vec3(0.0f)) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, sourceWidth, sourceHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      whole ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  BeginFullscreenPass(emptyVao);
  shader_.Use();
  glUniform1i(source_, 0);
  glUniform3fv(scale_, 1, glm::value_ptr(scale));
  glUniform3fv(offset_, 1, glm::value_ptr(offset));
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, whole ? GL_NEAREST : GL_LINEAR);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace cabin
