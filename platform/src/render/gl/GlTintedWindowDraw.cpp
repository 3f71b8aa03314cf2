/*
 * Draws a picture over the window through one of two programs that share a fragment shader and
 * differ in their vertex shader: one for a single covering triangle, one for the pieces around a
 * hole. Build has to succeed before Draw, which picks the program by `cut`. The vertex array and
 * buffer owned here serve only the pieces; the triangle uses the caller's empty vertex array.
 */
#include "render/gl/GlTintedWindowDraw.h"

#include <glm/gtc/type_ptr.hpp>

#include "render/gl/GlFullscreen.h"
#include "render/gl/ShaderSources.h"

namespace cabin {

GlTintedWindowDraw::~GlTintedWindowDraw() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlTintedWindowDraw::Program::Build(const char* name, const char* vertex, std::string_view fragment,
                                        std::string_view defines) {
  if (!shader.Build(name, vertex, fragment, defines)) return false;
  source = shader.Uniform("uSource");
  scale = shader.Uniform("uScale");
  offset = shader.Uniform("uOffset");
  screen = shader.Uniform("uScreen");
  return true;
}

bool GlTintedWindowDraw::Build(const char* wholeName, const char* piecesName, std::string_view fragment,
                               std::string_view defines) {
  if (!whole_.Build(wholeName, shaders::kFullscreenVertex, fragment, defines) ||
      !pieces_.Build(piecesName, shaders::kStretchPiecesVertex, fragment, defines))
    return false;
  // Made once and kept when the programs are built again with other defines.
  if (!vao_) MakeWindowPiecesBuffer(vao_, vbo_);
  return true;
}

void GlTintedWindowDraw::Draw(GLenum target, GLuint texture, GLint magFilter, int width, int height,
                              const Vec3& scale, const Vec3& offset, const Vec4& hole, bool cut,
                              GLuint emptyVao) const {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  BeginFullscreenPass(emptyVao);
  const Program& p = cut ? pieces_ : whole_;
  p.shader.Use();
  glUniform1i(p.source, 0);
  // A veil of colour c and opacity a is scale 1 - a and offset c x a: white at 0.4 gives 0.6 and
  // 0.4, turning a picture value of 0.5 into 0.7.
  glUniform3fv(p.scale, 1, glm::value_ptr(scale));
  glUniform3fv(p.offset, 1, glm::value_ptr(offset));
  glBindTexture(target, texture);
  // Multisample textures accept no filter setting, so 0 skips the call. Otherwise the filter stays
  // on the texture after the draw.
  if (magFilter) glTexParameteri(target, GL_TEXTURE_MAG_FILTER, magFilter);
  if (!cut) {
    glDrawArrays(GL_TRIANGLES, 0, 3);
  } else {
    DrawWindowPieces(hole, width, height, p.screen, vao_, vbo_);
  }
  glBindTexture(target, 0);
  glBindVertexArray(0);
}

}  // namespace cabin
