#include "render/gl/GlResolvePass.h"

#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "cabin/Log.h"
#include "render/gl/GlFullscreen.h"
#include "render/gl/GlStretchPass.h"
#include "render/gl/ShaderSources.h"

namespace cabin {

GlResolvePass::~GlResolvePass() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlResolvePass::Program::Build(const char* name, const char* vertex, int samples) {
  const std::string defines = "#define SAMPLES " + std::to_string(samples) + "\n";
  if (!shader.Build(name, vertex, shaders::kResolveFragment, defines)) return false;
  source = shader.Uniform("uSource");
  scale = shader.Uniform("uScale");
  offset = shader.Uniform("uOffset");
  screen = shader.Uniform("uScreen");
  return true;
}

bool GlResolvePass::Ensure(int samples) {
  if (samples == samples_) return true;
  if (failed_ || samples < 2) return false;
  // Built when first needed: only the highest level resolves by a draw.
  const bool built = whole_.Build("resolve", shaders::kFullscreenVertex, samples) &&
                     pieces_.Build("resolve-pieces", shaders::kStretchPiecesVertex, samples);
  if (!built) {
    Log("render: the multisampled picture is resolved by blits only (no resolving program here)");
    failed_ = true;
    return false;
  }
  if (!vao_) MakeWindowPiecesBuffer(vao_, vbo_);
  samples_ = samples;
  return true;
}

bool GlResolvePass::Wanted(const Vec3& scale, const Vec3& offset, const Vec4& hole, int width, int height) {
  const bool tinted = scale != Vec3(1.0f) || offset != Vec3(0.0f);
  return tinted || GlStretchPass::CutsHole(hole, width, height, false);
}

bool GlResolvePass::Draw(GLuint texture, int samples, int width, int height, const Vec3& scale,
                         const Vec3& offset, const Vec4& hole, GLuint emptyVao) {
  if (!texture || !Ensure(samples)) return false;
  const bool tinted = scale != Vec3(1.0f) || offset != Vec3(0.0f);
  const bool cut = GlStretchPass::CutsHole(hole, width, height, tinted);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  BeginFullscreenPass(emptyVao);
  const Program& p = cut ? pieces_ : whole_;
  p.shader.Use();
  glUniform1i(p.source, 0);
  glUniform3fv(p.scale, 1, glm::value_ptr(scale));
  glUniform3fv(p.offset, 1, glm::value_ptr(offset));
  glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, texture);
  if (!cut) {
    glDrawArrays(GL_TRIANGLES, 0, 3);
  } else {
    DrawWindowPieces(hole, width, height, p.screen, vao_, vbo_);
  }
  glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
  glBindVertexArray(0);
  return true;
}

}  // namespace cabin
