#pragma once
// One variant of the program that shades meshes, with its uniform locations looked up once.
#include <string>

#include "render/gl/GlShader.h"

namespace cabin {

class GlSurfaceProgram {
 public:
  enum Flags : unsigned {
    kLit = 1,       // sun, ambient, emission
    kTextured = 2,  // samples the material's texture
    kAdditive = 4,  // adds onto the image
    kGrade = 8,     // colour grading and vignette
    // With kLit: the sun and the sky from weights baked per vertex, and no highlight.
    kBaked = 16,
    // With kLit: the point and spot lights that reach the object.
    kLocalLights = 32,
    kVariants = 64,
  };

  bool Build(unsigned flags);
  unsigned flags() const { return flags_; }
  bool lit() const { return (flags_ & kLit) != 0; }
  bool graded() const { return (flags_ & kGrade) != 0; }
  // Takes the point and spot lights that reach an object.
  bool localLights() const { return lit() && (flags_ & kLocalLights) != 0; }
  void Use() const { shader.Use(); }

  GlShader shader;
  GLint model = -1, viewProj = -1, normalMatrix = -1, uvScaleOffset = -1, flipV = -1, color = -1,
        texture = -1;
  GLint cameraPos = -1, fogColor = -1, fogParams = -1;
  GLint emission = -1, gloss = -1, twoSided = -1, sunDir = -1, sunColor = -1, ambSky = -1, ambEquator = -1,
        ambGround = -1;
  GLint pointCount = -1, pointPosRange = -1, pointColor = -1;
  GLint spotCount = -1, spotPosRange = -1, spotDirCos = -1, spotColor = -1;
  GLint gradeScale = -1, gradeShape = -1, texelSize = -1;
  // Bumped per camera pass, so per-camera uniforms are set once per program and pass.
  unsigned passStamp = 0;

 private:
  unsigned flags_ = 0;
};

}  // namespace cabin
