/*
 * Adds glow to a picture in place: a filtered blit shrinks it into small_, the bright shader
 * writes a_, and the blur goes from a_ to b_ along x and back to a_ along y. The result is then
 * drawn over the source with additive blending. Build must succeed before Run, which uses its
 * programs and uniform locations.
 */
#include "render/gl/GlBloomPass.h"

#include <algorithm>

#include "cabin/render/Bloom.h"
#include "render/gl/GlFullscreen.h"
#include "render/gl/ShaderSources.h"

namespace cabin {

bool GlBloomPass::Build() {
  if (!bright_.Build("bloom-bright", shaders::kFullscreenVertex, shaders::kBrightFragment)) return false;
  if (!blur_.Build("bloom-blur", shaders::kFullscreenVertex, shaders::kBlurFragment)) return false;
  if (!add_.Build("bloom-add", shaders::kFullscreenVertex, shaders::kAddFragment)) return false;
  brightSource_ = bright_.Uniform("uSource");
  brightTexel_ = bright_.Uniform("uTexel");
  brightThreshold_ = bright_.Uniform("uThreshold");
  blurSource_ = blur_.Uniform("uSource");
  blurStep_ = blur_.Uniform("uStep");
  addSource_ = add_.Uniform("uSource");
  addIntensity_ = add_.Uniform("uIntensity");
  return true;
}

void GlBloomPass::Run(GLuint source, int width, int height, const Bloom& bloom, int divisor,
                      GLuint emptyVao) {
  // A divisor of 0 or less counts as 1, and each side stays at least one pixel: 1920x1080 with
  // divisor 4 gives 480x270, while a height of 3 would give 0 and becomes 1.
  divisor = std::max(divisor, 1);
  const int w = std::max(width / divisor, 1), h = std::max(height / divisor, 1);
  // The targets are made before any binding below, because making one leaves framebuffer 0 bound.
  // A failure leaves the picture without glow.
  if (!small_.Ensure(w, h, false) || !a_.Ensure(w, h, false) || !b_.Ensure(w, h, false)) return;
  // Shrinking by a filtered blit reads the picture once at the small size: far cheaper than a shader.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, small_.framebuffer());
  // GL allows a multisampled source in a blit only when both rectangles have the same size, so a
  // shrinking one needs a single-sampled `source`.
  glBlitFramebuffer(0, 0, width, height, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);

  BeginFullscreenPass(emptyVao);

  a_.Bind();
  bright_.Use();
  glUniform1i(brightSource_, 0);
  glUniform2f(brightTexel_, 1.0f / static_cast<float>(w), 1.0f / static_cast<float>(h));
  glUniform1f(brightThreshold_, bloom.threshold);
  glBindTexture(GL_TEXTURE_2D, small_.texture());
  glDrawArrays(GL_TRIANGLES, 0, 3);

  blur_.Use();
  glUniform1i(blurSource_, 0);
  // Two targets take turns because a texture must not be read while it is being drawn into.
  b_.Bind();
  glUniform2f(blurStep_, 1.0f / static_cast<float>(w), 0.0f);
  glBindTexture(GL_TEXTURE_2D, a_.texture());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  a_.Bind();
  glUniform2f(blurStep_, 0.0f, 1.0f / static_cast<float>(h));
  glBindTexture(GL_TEXTURE_2D, b_.texture());
  glDrawArrays(GL_TRIANGLES, 0, 3);

  // Binding a_ had set the small viewport, so the full size is set again along with the source.
  glBindFramebuffer(GL_FRAMEBUFFER, source);
  glViewport(0, 0, width, height);
  glEnable(GL_BLEND);
  // One plus one adds the glow to what is there; an eight-bit target stops at 255, so 200 + 100
  // gives 255.
  glBlendFunc(GL_ONE, GL_ONE);
  add_.Use();
  glUniform1i(addSource_, 0);
  glUniform1f(addIntensity_, std::max(bloom.intensity, 0.0f));
  glBindTexture(GL_TEXTURE_2D, a_.texture());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace cabin
