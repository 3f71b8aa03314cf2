#pragma once
// The procedural sky: a dome round the camera whose colours are worked out per vertex from a Sky
// material ("_SkyTint", "_GroundColor", "_AtmosphereThickness", "_Exposure", "_SunSize", "_Blend"),
// the sun and the fog; the sun disc is a small quad added on top. Drawn after opaque objects on the far
// plane, so it only fills what they left open. In fog the dome below the horizon is all fog colour:
// there the camera's colour clear can paint it for nothing, and only the rest of the dome is drawn.
#include <array>

#include "cabin/Math.h"
#include "render/gl/GlShader.h"

namespace cabin {

class Material;
class Light;
struct GradeSettings;

class GlSkyPass {
 public:
  GlSkyPass() = default;
  ~GlSkyPass();
  GlSkyPass(const GlSkyPass&) = delete;
  GlSkyPass& operator=(const GlSkyPass&) = delete;

  bool Build();
  // Whether, for this grading, the dome below the horizon comes out in one colour (the fog's), which
  // a colour clear then gives exactly, so that Draw can leave that part out.
  static bool FogBelowHorizon(const GradeSettings& grade);
  // view: the camera's world-to-camera matrix (its position is ignored). With `belowCleared` the
  // triangles that are wholly fog colour are not drawn: the target was cleared to it.
  void Draw(const Material& sky, const Light* sun, const Mat4& proj, const Mat4& view,
            const GradeSettings& grade, bool belowCleared);
  // Both sky programs and the sun in the states Draw uses, with plain uniforms and nothing read from
  // the scene: the renderer's warm-up draws them before the first frame.
  void DrawStandIn();

 private:
  struct Program {
    GlShader shader;
    GLint viewProj = -1, sunDir = -1, sunColor = -1, tint = -1, ground = -1, thickness = -1, exposure = -1,
          fogColor = -1, fogOn = -1, blend = -1, gradeScale = -1, gradeShape = -1, texelSize = -1;
    bool Build(bool graded);
  };
  std::array<Program, 2> programs_;  // plain, graded
  GlShader sun_;
  GLint sunViewProj_ = -1, sunDir_ = -1, sunSize_ = -1, sunColor_ = -1, sunStrength_ = -1;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  int indexCount_ = 0;
  int aboveIndexCount_ = 0;  // the first triangles: those with a corner at or above the horizon
};

}  // namespace cabin
