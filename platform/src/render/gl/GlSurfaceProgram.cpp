/*
 * Compiles one variant of the surface shader from a set of flags and looks up its uniform
 * locations. The flags choose both the preprocessor defines and the suffixes of the program's
 * name, and the grading helpers are passed in only for a graded variant. When the shader fails to
 * build, the locations are left as they were.
 */
#include "render/gl/GlSurfaceProgram.h"

#include "render/gl/ShaderSources.h"

namespace cabin {

bool GlSurfaceProgram::Build(unsigned flags) {
  flags_ = flags;
  const std::string defines = shaders::SurfaceDefines(flags);
  // Flags 11 (kLit, kTextured and kGrade) give "surface-lit-textured-graded".
  std::string name = "surface";
  if (flags & kLit) name += "-lit";
  if (flags & kTextured) name += "-textured";
  if (flags & kAdditive) name += "-additive";
  if (flags & kGrade) name += "-graded";
  if (flags & kBaked) name += "-baked";
  if (flags & kLocalLights) name += "-local";
  if (!shader.Build(name, shaders::kSurfaceVertex, shaders::kSurfaceFragment, defines,
                    (flags & kGrade) ? shaders::GradeHelpers(false) : std::string(),
                    (flags & kGrade) ? shaders::GradeHelpers(true) : std::string()))
    return false;
  // A uniform that a variant does not use has location -1 in GL, and glUniform calls ignore that
  // location, so the variants can share one list.
  model = shader.Uniform("uModel");
  viewProj = shader.Uniform("uViewProj");
  normalMatrix = shader.Uniform("uNormalMatrix");
  uvScaleOffset = shader.Uniform("uUvScaleOffset");
  flipV = shader.Uniform("uFlipV");
  color = shader.Uniform("uColor");
  texture = shader.Uniform("uTexture");
  cameraPos = shader.Uniform("uCameraPos");
  fogColor = shader.Uniform("uFogColor");
  fogParams = shader.Uniform("uFogParams");
  emission = shader.Uniform("uEmission");
  gloss = shader.Uniform("uGloss");
  twoSided = shader.Uniform("uTwoSided");
  sunDir = shader.Uniform("uSunDir");
  sunColor = shader.Uniform("uSunColor");
  ambSky = shader.Uniform("uAmbSky");
  ambEquator = shader.Uniform("uAmbEquator");
  ambGround = shader.Uniform("uAmbGround");
  pointCount = shader.Uniform("uPointCount");
  pointPosRange = shader.Uniform("uPointPosRange");
  pointColor = shader.Uniform("uPointColor");
  spotCount = shader.Uniform("uSpotCount");
  spotPosRange = shader.Uniform("uSpotPosRange");
  spotDirCos = shader.Uniform("uSpotDirCos");
  spotColor = shader.Uniform("uSpotColor");
  gradeScale = shader.Uniform("uGradeScale");
  gradeShape = shader.Uniform("uGradeShape");
  texelSize = shader.Uniform("uTexelSize");
  // glUniform1i writes to the program in use, hence Use first. The sampler's unit stays stored in
  // the program, so setting it once is enough.
  shader.Use();
  glUniform1i(texture, 0);
  return true;
}

}  // namespace cabin
