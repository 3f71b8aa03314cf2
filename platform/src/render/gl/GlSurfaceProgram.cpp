#include "render/gl/GlSurfaceProgram.h"

#include "render/gl/ShaderSources.h"

namespace cabin {

bool GlSurfaceProgram::Build(bool lit) {
  lit_ = lit;
  if (!shader.Build(lit ? "lit" : "unlit", shaders::kSurfaceVertex, shaders::kSurfaceFragment,
                    lit ? "#define LIT 1" : ""))
    return false;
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
  additive = shader.Uniform("uAdditive");
  emission = shader.Uniform("uEmission");
  gloss = shader.Uniform("uGloss");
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
  shader.Use();
  glUniform1i(texture, 0);
  return true;
}

}  // namespace cabin
