/*
 * Draws the sky as a dome around the camera, then adds the sun's disc as a blended quad. Build
 * must succeed first: it makes a plain and a graded dome program, the sun program and one vertex
 * array that both draws bind. The dome's indices are ordered so that the part below the horizon
 * can be left out by drawing fewer of them. Draw and DrawStandIn both end with depth writes and
 * culling on, and blending off.
 */
#include "render/gl/GlSkyPass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "cabin/render/Light.h"
#include "cabin/render/Material.h"
#include "cabin/render/MeshBuilder.h"
#include "cabin/render/RenderSettings.h"
#include "render/GradeSettings.h"
#include "render/gl/ShaderSources.h"

namespace cabin {

GlSkyPass::~GlSkyPass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
}

bool GlSkyPass::Program::Build(bool graded) {
  if (!shader.Build(graded ? "sky-graded" : "sky", shaders::kSkyVertex, shaders::kSkyFragment,
                    graded ? "#define GRADE 1\n" : "", graded ? shaders::GradeHelpers(false) : std::string(),
                    graded ? shaders::GradeHelpers(true) : std::string()))
    return false;
  // The plain variant may lack the grading uniforms; their locations are then -1, which GL ignores
  // when set.
  viewProj = shader.Uniform("uViewProj");
  sunDir = shader.Uniform("uSunDir");
  sunColor = shader.Uniform("uSunColor");
  tint = shader.Uniform("uSkyTint");
  ground = shader.Uniform("uGroundColor");
  thickness = shader.Uniform("uThickness");
  exposure = shader.Uniform("uExposure");
  fogColor = shader.Uniform("uFogColor");
  fogOn = shader.Uniform("uFogOn");
  blend = shader.Uniform("uBlend");
  gradeScale = shader.Uniform("uGradeScale");
  gradeShape = shader.Uniform("uGradeShape");
  texelSize = shader.Uniform("uTexelSize");
  return true;
}

bool GlSkyPass::Build() {
  if (!programs_[0].Build(false) || !programs_[1].Build(true)) return false;
  if (!sun_.Build("sun", shaders::kSunVertex, shaders::kSunFragment)) return false;
  sunViewProj_ = sun_.Uniform("uViewProj");
  sunDir_ = sun_.Uniform("uSunDir");
  sunSize_ = sun_.Uniform("uSize");
  sunColor_ = sun_.Uniform("uSunColor");
  sunStrength_ = sun_.Uniform("uStrength");
  // Rings close together near the horizon would be nicer, but 7.5 degrees keeps the fog band smooth.
  Mesh dome;
  MeshBuilder::AppendSphere(dome, 1.0f, 32, 24);
  // The triangles with a corner at or above the horizon first; the rest the shader paints in fog
  // colour only (it tests the same sign of y, which normalising keeps), and may be left out.
  std::vector<uint32_t> above, below;
  // A triangle counts as fog only when all three corners lie strictly below zero: heights -0.2,
  // -0.1 and 0.0 put it in the first group, because 0.0 is not below the horizon.
  for (size_t i = 0; i + 2 < dome.indices.size(); i += 3) {
    const bool fogOnly = dome.positions[dome.indices[i]].y < 0.0f &&
                         dome.positions[dome.indices[i + 1]].y < 0.0f &&
                         dome.positions[dome.indices[i + 2]].y < 0.0f;
    (fogOnly ? below : above)
        .insert((fogOnly ? below : above).end(), dome.indices.begin() + static_cast<long>(i),
                dome.indices.begin() + static_cast<long>(i) + 3);
  }
  // Taken before the move below empties the list; the first this many indices are the part that
  // must always be drawn.
  aboveIndexCount_ = static_cast<int>(above.size());
  dome.indices = std::move(above);
  dome.indices.insert(dome.indices.end(), below.begin(), below.end());
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dome.positions.size() * sizeof(Vec3)),
               dome.positions.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
  // The index buffer binding is recorded in the vertex array, so it has to be made while that
  // array is still bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(dome.indices.size() * sizeof(uint32_t)),
               dome.indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  indexCount_ = static_cast<int>(dome.indices.size());
  return true;
}

// Tells whether the dome's lower part is plain fog colour, so that a clear to that colour can
// stand in for it and Draw can be given belowCleared.
bool GlSkyPass::FogBelowHorizon(const GradeSettings& grade) {
  // The vignette would shade the fog colour pixel by pixel.
  return RenderSettings::fog && !grade.on;
}

void GlSkyPass::Draw(const Material& sky, const Light* sun, const Mat4& proj, const Mat4& view,
                     const GradeSettings& grade, bool belowCleared) {
  const Program& p = programs_[grade.on ? 1 : 0];
  Mat4 turn = view;
  // Dropping the camera's position keeps the dome centred on it, so the sky turns with the view
  // but never comes nearer.
  turn[3] = Vec4(0.0f, 0.0f, 0.0f, 1.0f);
  const Mat4 viewProj = proj * turn;
  // The light's forward is the way its rays travel, so the sun lies the opposite way. Without a
  // light the direction is straight up and the colour black.
  const Vec3 toSun = sun ? -sun->transform().forward() : Vec3(0.0f, 1.0f, 0.0f);
  // Intensity counts only up to 1.5, so a light of intensity 2 gives the same sky as one of 1.5.
  const Vec3 sunColor = sun ? Vec3(sun->color) * std::min(sun->intensity, 1.5f) : Vec3(0.0f);
  const float radius = std::max(sky.GetFloat("_SunSize"), 0.001f) * 0.6f;

  glDepthFunc(GL_LEQUAL);
  // The sky is tested against depth but writes none, so it cannot hide what is drawn after it.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);  // seen from inside
  glDisable(GL_BLEND);
  p.shader.Use();
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(p.sunDir, 1, glm::value_ptr(toSun));
  glUniform3fv(p.sunColor, 1, glm::value_ptr(sunColor));
  glUniform3fv(p.tint, 1, glm::value_ptr(Vec3(sky.GetColor("_SkyTint"))));
  glUniform3fv(p.ground, 1, glm::value_ptr(Vec3(sky.GetColor("_GroundColor"))));
  glUniform1f(p.thickness, sky.GetFloat("_AtmosphereThickness"));
  glUniform1f(p.exposure, sky.GetFloat("_Exposure"));
  glUniform4fv(p.fogColor, 1, glm::value_ptr(RenderSettings::fogColor));
  glUniform1f(p.fogOn, RenderSettings::fog ? 1.0f : 0.0f);
  glUniform1f(p.blend, sky.GetFloat("_Blend"));
  if (grade.on) {
    glUniform4fv(p.gradeScale, 1, glm::value_ptr(grade.scale));
    glUniform4fv(p.gradeShape, 1, glm::value_ptr(grade.shape));
    glUniform2fv(p.texelSize, 1, glm::value_ptr(grade.texelSize));
  }
  glBindVertexArray(vao_);
  // Leaving out the lower part is just a shorter count, since Build put those triangles last. With
  // belowCleared set, the caller must already have filled that area with the fog colour.
  glDrawElements(GL_TRIANGLES, belowCleared ? aboveIndexCount_ : indexCount_, GL_UNSIGNED_INT, nullptr);

  // The disc fades as the sky's blend rises: 0.25 leaves a strength of 0.75, and at 1 or more the
  // quad is skipped.
  const float strength = 1.0f - std::clamp(sky.GetFloat("_Blend"), 0.0f, 1.0f);
  const float sunDepth = glm::dot(glm::row(turn, 2), Vec4(toSun, 0.0f));  // > 0: in front of the camera
  // The height limit lets the disc show until the sun is about 3 degrees below the horizon. A sun
  // behind the camera is skipped, as it would otherwise project to a mirrored place in the view.
  if (sun && strength > 0.0f && toSun.y > -0.05f && sunDepth > 0.0f) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    sun_.Use();
    glUniformMatrix4fv(sunViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(sunDir_, 1, glm::value_ptr(toSun));
    const float halfSize = std::tan(radius * 5.0f);  // the disc fills the middle fifth of the quad
    // Scaling by the projection's two diagonal terms keeps the quad square on screen. With
    // _SunSize 0.04 the radius is 0.024 and halfSize is tan(0.12), about 0.121, before that
    // scaling.
    glUniform2f(sunSize_, proj[0][0] * halfSize, proj[1][1] * halfSize);
    glUniform3fv(sunColor_, 1, glm::value_ptr(sunColor));
    glUniform1f(sunStrength_, strength);
    glDrawArrays(GL_TRIANGLES, 0, 6);  // needs a bound vertex array, and the dome's serves
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

// Runs both dome programs and the sun program with the depth, blend and cull state Draw uses, so
// the driver prepares the same code. Colours are left unset because the warm-up's picture is
// cleared afterwards; only the values that place the geometry are given.
void GlSkyPass::DrawStandIn() {
  const Mat4 identity(1.0f);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindVertexArray(vao_);
  for (const Program& p : programs_) {
    p.shader.Use();
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(identity));
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
  }
  // The sun is drawn adding, as in Draw, but without its visibility tests, so its program is
  // always exercised.
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  sun_.Use();
  glUniformMatrix4fv(sunViewProj_, 1, GL_FALSE, glm::value_ptr(identity));
  glUniform3f(sunDir_, 0.0f, 0.0f, 1.0f);
  glUniform2f(sunSize_, 0.1f, 0.1f);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

}  // namespace cabin
