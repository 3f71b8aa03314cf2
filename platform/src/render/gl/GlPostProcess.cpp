/*
 * Carries the finished scene texture onto the screen. Run sets the state for flat drawing, lets
 * RunBloom leave its blurred bright parts in bloomA_ when bloom is wanted, and then draws one
 * composite triangle that reads the scene from unit 0 and the glow from unit 1. Build must have
 * succeeded first, as both use its programs and uniform locations.
 */
#include "render/gl/GlPostProcess.h"

#include <algorithm>
#include <cmath>

#include "cabin/render/Bloom.h"
#include "cabin/render/ColorGrading.h"
#include "render/gl/ShaderSources.h"

namespace cabin {

bool GlPostProcess::Build() {
  if (!bright_.Build("bloom-bright", shaders::kFullscreenVertex, shaders::kBrightFragment)) return false;
  if (!blur_.Build("bloom-blur", shaders::kFullscreenVertex, shaders::kBlurFragment)) return false;
  if (!composite_.Build("composite", shaders::kFullscreenVertex, shaders::kCompositeFragment)) return false;
  brightSource_ = bright_.Uniform("uSource");
  brightTexel_ = bright_.Uniform("uTexel");
  brightThreshold_ = bright_.Uniform("uThreshold");
  blurSource_ = blur_.Uniform("uSource");
  blurStep_ = blur_.Uniform("uStep");
  cScene_ = composite_.Uniform("uScene");
  cBloom_ = composite_.Uniform("uBloom");
  cBloomIntensity_ = composite_.Uniform("uBloomIntensity");
  cGrading_ = composite_.Uniform("uGrading");
  cExposure_ = composite_.Uniform("uExposure");
  cFilter_ = composite_.Uniform("uFilter");
  cContrast_ = composite_.Uniform("uContrast");
  cSaturation_ = composite_.Uniform("uSaturation");
  cVignette_ = composite_.Uniform("uVignette");
  cAspect_ = composite_.Uniform("uAspect");
  return true;
}

// The bright pass reads the full-size scene and writes the small bloomA_; the blur then goes to
// bloomB_ along x and back along y, so the result ends in bloomA_, where Run looks for it. The low
// resolution follows the screen's size, not the scene's: a 1280x720 screen with divisor 2 gives
// 640x360. The divisor must be at least 1, which Run sees to.
void GlPostProcess::RunBloom(GLuint scene, int sceneWidth, int sceneHeight, int width, int height,
                             const Bloom& bloom, int divisor, GLuint emptyVao) {
  const int w = std::max(width / divisor, 1), h = std::max(height / divisor, 1);
  if (!bloomA_.Ensure(w, h, false) || !bloomB_.Ensure(w, h, false)) return;
  glBindVertexArray(emptyVao);
  glActiveTexture(GL_TEXTURE0);

  bloomA_.Bind();
  bright_.Use();
  glUniform1i(brightSource_, 0);
  // This is the size of one texel of the scene being read, whereas the blur steps below use the
  // small target's texels.
  glUniform2f(brightTexel_, 1.0f / static_cast<float>(sceneWidth), 1.0f / static_cast<float>(sceneHeight));
  glUniform1f(brightThreshold_, bloom.threshold);
  glBindTexture(GL_TEXTURE_2D, scene);
  glDrawArrays(GL_TRIANGLES, 0, 3);

  blur_.Use();
  glUniform1i(blurSource_, 0);
  bloomB_.Bind();
  glUniform2f(blurStep_, 1.0f / static_cast<float>(w), 0.0f);
  glBindTexture(GL_TEXTURE_2D, bloomA_.texture());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  bloomA_.Bind();
  glUniform2f(blurStep_, 0.0f, 1.0f / static_cast<float>(h));
  glBindTexture(GL_TEXTURE_2D, bloomB_.texture());
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlPostProcess::Run(GLuint scene, int sceneWidth, int sceneHeight, int width, int height,
                        const ColorGrading* grading, const Bloom* bloom, int bloomDivisor, GLuint black,
                        GLuint emptyVao) {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // Depth test, blending and culling are already off for these passes too. Bloom comes before the
  // screen is bound because it binds its own targets and viewport.
  if (bloom) RunBloom(scene, sceneWidth, sceneHeight, width, height, *bloom, std::max(bloomDivisor, 1), emptyVao);

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glBindVertexArray(emptyVao);
  composite_.Use();
  glUniform1i(cScene_, 0);
  glUniform1i(cBloom_, 1);
  glActiveTexture(GL_TEXTURE1);
  // Without bloom, or when its target could not be made, the black texture stands in and the
  // intensity below is 0.
  glBindTexture(GL_TEXTURE_2D, bloom && bloomA_.texture() ? bloomA_.texture() : black);
  // Unit 0 is made active last, so it is the one left active on return.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scene);
  glUniform1f(cBloomIntensity_, bloom && bloomA_.texture() ? std::max(bloom->intensity, 0.0f) : 0.0f);
  glUniform1f(cGrading_, grading ? 1.0f : 0.0f);
  // Without grading these uniforms keep their earlier values, and uGrading at 0 tells the shader
  // so.
  if (grading) {
    // Exposure counts in powers of two: 1 gives a factor of 2, 0 gives 1 and -1 gives 0.5.
    glUniform1f(cExposure_, std::exp2(grading->exposure));
    glUniform3f(cFilter_, grading->colorFilter.x, grading->colorFilter.y, grading->colorFilter.z);
    glUniform1f(cContrast_, std::max(grading->contrast, 0.0f));
    glUniform1f(cSaturation_, std::max(grading->saturation, 0.0f));
    glUniform1f(cVignette_, std::clamp(grading->vignetteIntensity, 0.0f, 1.0f));
  }
  // 1920x1080 gives about 1.78; a height of 0 would divide by zero, so it counts as square.
  glUniform1f(cAspect_, height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace cabin
