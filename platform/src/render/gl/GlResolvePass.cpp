/*
 * Resolves a multisampled picture by a draw, with a program built for one sample count and kept
 * for later calls. Draw returns false, having drawn nothing, when there is no texture or no
 * program for the count.
 */
#include "render/gl/GlResolvePass.h"

#include <string>

#include "cabin/Log.h"
#include "render/gl/GlStretchPass.h"
#include "render/gl/ShaderSources.h"

namespace cabin {

bool GlResolvePass::Ensure(int samples) {
  if (samples == samples_) return true;
  // A failed build is remembered, so later frames neither compile nor log it again.
  if (failed_ || samples < 2) return false;
  // Built when first needed: only the highest level resolves by a draw.
  const std::string defines = "#define SAMPLES " + std::to_string(samples) + "\n";
  if (!draw_.Build("resolve", "resolve-pieces", shaders::kResolveFragment, defines)) {
    Log("render: the multisampled picture is resolved by blits only (no resolving program here)");
    failed_ = true;
    return false;
  }
  samples_ = samples;
  return true;
}

bool GlResolvePass::Wanted(const Vec3& scale, const Vec3& offset, const Vec4& hole, int width, int height) {
  // The hole is judged as for an untinted picture, because a tint has already answered yes before
  // this test is reached.
  return GlTintedWindowDraw::Tinted(scale, offset) || GlStretchPass::CutsHole(hole, width, height, false);
}

bool GlResolvePass::Draw(GLuint texture, int samples, int width, int height, const Vec3& scale,
                         const Vec3& offset, const Vec4& hole, GLuint emptyVao) {
  if (!texture || !Ensure(samples)) return false;
  const bool cut = GlStretchPass::CutsHole(hole, width, height, GlTintedWindowDraw::Tinted(scale, offset));
  draw_.Draw(GL_TEXTURE_2D_MULTISAMPLE, texture, 0, width, height, scale, offset, hole, cut, emptyVao);
  return true;
}

}  // namespace cabin
