#pragma once
// The last step of the 3D image: bloom (bright parts blurred at low resolution and added back) and
// colour grading with vignette, drawn from the offscreen scene picture onto the screen.
#include "render/gl/GlRenderTarget.h"
#include "render/gl/GlShader.h"

namespace cabin {

class ColorGrading;
class Bloom;

class GlPostProcess {
 public:
  bool Build();
  // Draws `scene` (any size) over the bound screen framebuffer of width x height. Either effect may be
  // null (off). `black` is a 1x1 black texture for a missing bloom.
  void Run(GLuint scene, int sceneWidth, int sceneHeight, int width, int height, const ColorGrading* grading,
           const Bloom* bloom, int bloomDivisor, GLuint black, GLuint emptyVao);

 private:
  void RunBloom(GLuint scene, int sceneWidth, int sceneHeight, int width, int height, const Bloom& bloom,
                int divisor, GLuint emptyVao);

  GlShader bright_, blur_, composite_;
  GLint brightSource_ = -1, brightTexel_ = -1, brightThreshold_ = -1;
  GLint blurSource_ = -1, blurStep_ = -1;
  GLint cScene_ = -1, cBloom_ = -1, cBloomIntensity_ = -1, cGrading_ = -1, cExposure_ = -1, cFilter_ = -1,
        cContrast_ = -1, cSaturation_ = -1, cVignette_ = -1, cAspect_ = -1;
  GlRenderTarget bloomA_, bloomB_;
};

}  // namespace cabin
