#pragma once
// The program that shades meshes (lit or unlit variant) with its uniform locations looked up once.
#include "render/gl/GlShader.h"

namespace cabin {

class GlSurfaceProgram {
 public:
  bool Build(bool lit);
  bool lit() const { return lit_; }
  void Use() const { shader.Use(); }

  GlShader shader;
  GLint model = -1, viewProj = -1, normalMatrix = -1, uvScaleOffset = -1, flipV = -1, color = -1, texture = -1;
  GLint cameraPos = -1, fogColor = -1, fogParams = -1, additive = -1;
  GLint emission = -1, gloss = -1, sunDir = -1, sunColor = -1, ambSky = -1, ambEquator = -1, ambGround = -1;
  GLint pointCount = -1, pointPosRange = -1, pointColor = -1;
  GLint spotCount = -1, spotPosRange = -1, spotDirCos = -1, spotColor = -1;
  // Bumped per camera pass, so per-camera uniforms are set once per program and pass.
  unsigned passStamp = 0;

 private:
  bool lit_ = false;
};

}  // namespace cabin
