#include "render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "cabin/Application.h"
#include "cabin/Log.h"
#include "cabin/World.h"
#include "cabin/render/Bloom.h"
#include "cabin/render/Camera.h"
#include "cabin/render/ColorGrading.h"
#include "cabin/render/Light.h"
#include "cabin/render/Material.h"
#include "cabin/render/MeshRenderer.h"
#include "cabin/render/RenderSettings.h"
#include "cabin/render/Texture.h"
#include "cabin/ui/UiDrawList.h"
#include "desktop/SdlWindow.h"
#include "render/gl/ShaderSources.h"

namespace cabin {
namespace {

constexpr long long kGarbageEveryFrames = 300;

// The retained UI's list for this frame. The UI library is linked in separately; until it is, the
// renderer has nothing to put over the 3D image.
const UiDrawList* CurrentUiDrawList(int /*width*/, int /*height*/) { return nullptr; }

Vec3 Rgb(const Vec4& c) { return Vec3(c); }

bool SameLights(const RenderScene::LightSet& a, const RenderScene::LightSet& b) {
  if (a.pointCount != b.pointCount || a.spotCount != b.spotCount) return false;
  for (int i = 0; i < a.pointCount; ++i)
    if (a.points[i] != b.points[i]) return false;
  for (int i = 0; i < a.spotCount; ++i)
    if (a.spots[i] != b.spots[i]) return false;
  return true;
}

}  // namespace

GlRenderer::GlRenderer(std::shared_ptr<SdlWindow> window, bool vsync) : window_(std::move(window)), vsync_(vsync) {
  ready_ = lit_.Build(true) && unlit_.Build(false) &&
           sky_.Build("sky", shaders::kFullscreenVertex, shaders::kSkyFragment) && post_.Build() && ui_.Build();
  if (!ready_) {
    Log("render: the renderer is off because a shader did not build");
    return;
  }
  skyInvViewProj_ = sky_.Uniform("uInvViewProj");
  skySunDir_ = sky_.Uniform("uSunDir");
  skySunColor_ = sky_.Uniform("uSunColor");
  skyTint_ = sky_.Uniform("uSkyTint");
  skyGround_ = sky_.Uniform("uGroundColor");
  skyThickness_ = sky_.Uniform("uThickness");
  skySunSize_ = sky_.Uniform("uSunSize");
  skyExposure_ = sky_.Uniform("uExposure");
  skyBlend_ = sky_.Uniform("uBlend");
  skyFogColor_ = sky_.Uniform("uFogColor");
  skyFogOn_ = sky_.Uniform("uFogOn");
  glGenVertexArrays(1, &emptyVao_);
  items_.reserve(1024);
}

GlRenderer::~GlRenderer() {
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

void GlRenderer::OnRender() {
  RenderFrame();
  // A frame-rate target paces the loop itself; vsync on top would halve odd targets.
  window_->SetVsync(vsync_ && Application::targetFrameRate() <= 0);
  window_->Present();
}

void GlRenderer::OnSceneLoaded() {
  // UI pictures are known by plain pointers only; a new scene may reuse their addresses.
  textures_.Clear();
  meshes_.CollectGarbage();
}

void GlRenderer::RenderFrame() {
  const int width = window_->drawableWidth(), height = window_->drawableHeight();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  if (!ready_) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  ++frames_;
  drawCalls_ = 0;
  quality_ = RenderQuality::ForLevel(Application::qualityLevel());
  glFrontFace(GL_CW);  // meshes wind clockwise seen from the front, and the projection does not mirror
  glCullFace(GL_BACK);

  World* world = World::CurrentOrNull();
  if (world) scene_.Gather(*world);

  for (Camera* camera : scene_.targetCameras()) {
    GlRenderTarget* target = TargetFor(camera->targetTexture);
    if (!target) continue;
    target->Bind();
    DrawCamera(*camera, target->width(), target->height(), camera->targetTexture.get());
  }

  const ColorGrading* grading = nullptr;
  const Bloom* bloom = nullptr;
  FindPostEffects(grading, bloom);
  bool offscreen = grading || bloom || quality_.renderScale < 0.999f || quality_.msaaSamples > 0;
  int sceneWidth = width, sceneHeight = height;
  if (offscreen) {
    sceneWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * quality_.renderScale)));
    sceneHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * quality_.renderScale)));
    offscreen = sceneTarget_.Ensure(sceneWidth, sceneHeight, true, quality_.msaaSamples);
    if (offscreen) sceneTarget_.Bind();
  }
  if (!offscreen) {
    sceneWidth = width;
    sceneHeight = height;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
  }

  if (!world || scene_.screenCameras().empty()) {
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (Camera* camera : scene_.screenCameras()) DrawCamera(*camera, sceneWidth, sceneHeight, nullptr);

  if (offscreen) {
    sceneTarget_.Resolve();
    post_.Run(sceneTarget_.texture(), sceneWidth, sceneHeight, width, height, grading, bloom, quality_.bloomDivisor,
              textures_.black(), emptyVao_);
  }

  if (const UiDrawList* list = CurrentUiDrawList(width, height)) ui_.Draw(*list, width, height, textures_);

  if (frames_ % kGarbageEveryFrames == 0) {
    meshes_.CollectGarbage();
    textures_.CollectGarbage();
    for (auto it = targets_.begin(); it != targets_.end();)
      it = it->second.owner.expired() ? targets_.erase(it) : std::next(it);
  }
}

bool GlRenderer::ReadBackBuffer(std::vector<uint8_t>& rgba, int& width, int& height) const {
  width = window_->drawableWidth();
  height = window_->drawableHeight();
  if (width <= 0 || height <= 0) return false;
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return glGetError() == GL_NO_ERROR;
}

void GlRenderer::FindPostEffects(const ColorGrading*& grading, const Bloom*& bloom) const {
  grading = nullptr;
  bloom = nullptr;
  const Camera* camera = Camera::main();
  if (!camera || camera->targetTexture) camera = scene_.screenCameras().empty() ? nullptr : scene_.screenCameras().front();
  if (!camera) return;
  if (auto* g = camera->GetComponent<ColorGrading>(); g && g->enabled()) grading = g;
  if (auto* b = camera->GetComponent<Bloom>(); b && b->enabled()) bloom = b;
}

GlRenderTarget* GlRenderer::TargetFor(const std::shared_ptr<Texture>& texture) {
  TargetEntry& entry = targets_[texture.get()];
  if (entry.owner.expired()) entry.target.reset();  // a new texture at a recycled address
  entry.owner = texture;
  if (!entry.target) entry.target = std::make_unique<GlRenderTarget>();
  const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(texture->width) * quality_.mirrorScale)));
  const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(texture->height) * quality_.mirrorScale)));
  return entry.target->Ensure(w, h, true) ? entry.target.get() : nullptr;
}

GLuint GlRenderer::MaterialTexture(const Material& material, bool& cameraPicture) {
  cameraPicture = false;
  if (!material.texture) return textures_.white();
  const auto it = targets_.find(material.texture.get());
  if (it != targets_.end() && it->second.target && !it->second.owner.expired() && it->second.target->texture()) {
    cameraPicture = true;
    return it->second.target->texture();
  }
  return textures_.Get(material.texture);
}

void GlRenderer::MakeView(const Camera& camera, float aspect, View& v) const {
  v.view = camera.worldToCameraMatrix();
  const float nearZ = std::max(camera.nearClip, 1e-3f);
  v.farClip = std::max(camera.farClip * quality_.drawDistance, nearZ + 0.01f);
  const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f) * kDeg2Rad;
  v.proj = glm::perspectiveLH_NO(fov, aspect > 1e-6f ? aspect : 1.0f, nearZ, v.farClip);
  v.viewProj = v.proj * v.view;
  v.position = camera.transform().position();
  v.forward = camera.transform().forward();
  const Vec4 r0 = glm::row(v.viewProj, 0), r1 = glm::row(v.viewProj, 1), r2 = glm::row(v.viewProj, 2),
             r3 = glm::row(v.viewProj, 3);
  const Vec4 planes[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (int i = 0; i < 6; ++i) {
    const float len = glm::length(Vec3(planes[i]));
    v.planes[i] = len > 1e-9f ? planes[i] / len : planes[i];
  }
}

bool GlRenderer::Visible(const View& v, const RenderScene::Renderable& r) const {
  for (const Vec4& p : v.planes)
    if (glm::dot(Vec3(p), r.center) + p.w < -r.radius) return false;
  return true;
}

void GlRenderer::DrawCamera(const Camera& camera, int width, int height, const Texture* target) {
  View v;
  MakeView(camera, height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f, v);
  glViewport(0, 0, width, height);
  glDepthMask(GL_TRUE);
  const bool skyWanted = camera.clearFlags == Camera::Clear::Sky && RenderSettings::skybox &&
                         RenderSettings::skybox->shader() == Material::Shader::Sky;
  switch (camera.clearFlags) {
    case Camera::Clear::Sky:
    case Camera::Clear::SolidColor: {
      const Vec4 c = skyWanted ? RenderSettings::fogColor : camera.backgroundColor;
      glClearColor(c.x, c.y, c.z, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case Camera::Clear::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case Camera::Clear::Nothing:
      break;
  }
  ++passStamp_;
  CollectItems(v, target);
  // Opaque first, front to back so hidden surfaces are rejected by depth before shading; then
  // transparent ones back to front over them.
  std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
    const bool at = a.material->transparent(), bt = b.material->transparent();
    if (at != bt) return !at;
    if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
    if (at) return a.depth > b.depth;
    if (a.program != b.program) return a.program < b.program;
    return a.depth < b.depth;
  });
  const auto firstTransparent = static_cast<size_t>(
      std::find_if(items_.begin(), items_.end(), [](const DrawItem& d) { return d.material->transparent(); }) -
      items_.begin());

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  DrawItems(v, 0, firstTransparent, false);
  if (skyWanted) DrawSky(v);
  DrawItems(v, firstTransparent, items_.size(), true);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void GlRenderer::CollectItems(const View& v, const Texture* target) {
  items_.clear();
  for (const RenderScene::Renderable& r : scene_.renderables()) {
    const float depth = glm::dot(r.center - v.position, v.forward);
    if (depth - r.radius > v.farClip || !Visible(v, r)) continue;
    const GlMesh* mesh = meshes_.Get(r.renderer->mesh);
    if (!mesh) continue;
    const Mesh& cpu = *r.renderer->mesh;
    const int subMeshes = cpu.subMeshCount();
    for (int s = 0; s < subMeshes; ++s) {
      const Material* material = r.renderer->MaterialFor(s);
      if (!material || material->shader() == Material::Shader::Sky) continue;
      // A mirror never shows itself: its texture is being drawn right now.
      if (target && material->texture.get() == target) continue;
      const SubMesh range = cpu.subMesh(s);
      if (range.indexCount == 0) continue;
      const int program = material->shader() == Material::Shader::Lit ? 0 : 1;
      items_.push_back(DrawItem{&r, mesh, material, range, depth, program});
    }
  }
}

void GlRenderer::SetPassUniforms(GlSurfaceProgram& p, const View& v) {
  p.passStamp = passStamp_;
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(v.viewProj));
  glUniform3fv(p.cameraPos, 1, glm::value_ptr(v.position));
  glUniform4fv(p.fogColor, 1, glm::value_ptr(RenderSettings::fogColor));
  glUniform3f(p.fogParams, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
              RenderSettings::fog ? 1.0f : 0.0f);
  if (!p.lit()) return;
  const Light* sun = scene_.sun();
  const Vec3 toSun = sun ? -sun->transform().forward() : Vec3(0, 1, 0);
  const Vec3 sunColor = sun ? Rgb(sun->color) * sun->intensity : Vec3(0.0f);
  glUniform3fv(p.sunDir, 1, glm::value_ptr(toSun));
  glUniform3fv(p.sunColor, 1, glm::value_ptr(sunColor));
  const float ambient = RenderSettings::ambientIntensity;
  glUniform3fv(p.ambSky, 1, glm::value_ptr(Rgb(RenderSettings::ambientSkyColor) * ambient));
  glUniform3fv(p.ambEquator, 1, glm::value_ptr(Rgb(RenderSettings::ambientEquatorColor) * ambient));
  glUniform3fv(p.ambGround, 1, glm::value_ptr(Rgb(RenderSettings::ambientGroundColor) * ambient));
  uploadedLights_.pointCount = -1;  // force the first object's lights through
}

void GlRenderer::SetLights(GlSurfaceProgram& p, const RenderScene::Renderable& r) {
  scene_.SelectLights(r.center, r.radius, lights_);
  RenderScene::LightSet& uploaded = uploadedLights_;
  if (SameLights(lights_, uploaded)) return;
  uploaded = lights_;
  Vec4 posRange[RenderScene::LightSet::kMaxPoint];
  Vec3 colors[RenderScene::LightSet::kMaxPoint];
  for (int i = 0; i < lights_.pointCount; ++i) {
    const Light& l = *lights_.points[i];
    posRange[i] = Vec4(l.transform().position(), l.range);
    colors[i] = Rgb(l.color) * l.intensity;
  }
  glUniform1i(p.pointCount, lights_.pointCount);
  if (lights_.pointCount > 0) {
    glUniform4fv(p.pointPosRange, lights_.pointCount, glm::value_ptr(posRange[0]));
    glUniform3fv(p.pointColor, lights_.pointCount, glm::value_ptr(colors[0]));
  }
  Vec4 spotPos[RenderScene::LightSet::kMaxSpot];
  Vec4 spotDir[RenderScene::LightSet::kMaxSpot];
  Vec3 spotColors[RenderScene::LightSet::kMaxSpot];
  for (int i = 0; i < lights_.spotCount; ++i) {
    const Light& l = *lights_.spots[i];
    spotPos[i] = Vec4(l.transform().position(), l.range);
    const float halfAngle = std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * kDeg2Rad;
    spotDir[i] = Vec4(l.transform().forward(), std::cos(halfAngle));
    spotColors[i] = Rgb(l.color) * l.intensity;
  }
  glUniform1i(p.spotCount, lights_.spotCount);
  if (lights_.spotCount > 0) {
    glUniform4fv(p.spotPosRange, lights_.spotCount, glm::value_ptr(spotPos[0]));
    glUniform4fv(p.spotDirCos, lights_.spotCount, glm::value_ptr(spotDir[0]));
    glUniform3fv(p.spotColor, lights_.spotCount, glm::value_ptr(spotColors[0]));
  }
}

void GlRenderer::DrawItems(const View& v, size_t begin, size_t end, bool transparentPass) {
  if (begin >= end) return;
  GlSurfaceProgram* current = nullptr;
  const Material* lastMaterial = nullptr;
  const GlMesh* lastMesh = nullptr;
  const RenderScene::Renderable* lastRenderable = nullptr;
  bool cullOn = true;
  glEnable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE0);
  if (transparentPass) {
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  for (size_t i = begin; i < end; ++i) {
    const DrawItem& item = items_[i];
    GlSurfaceProgram& program = item.program == 0 ? lit_ : unlit_;
    if (&program != current) {
      current = &program;
      program.Use();
      if (program.passStamp != passStamp_) SetPassUniforms(program, v);
      lastMaterial = nullptr;
      lastRenderable = nullptr;
    }
    const Material& m = *item.material;
    if (&m != lastMaterial) {
      lastMaterial = &m;
      glUniform4fv(program.color, 1, glm::value_ptr(m.color()));
      glUniform4f(program.uvScaleOffset, m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y);
      bool cameraPicture = false;
      glBindTexture(GL_TEXTURE_2D, MaterialTexture(m, cameraPicture));
      glUniform1f(program.flipV, cameraPicture ? 0.0f : 1.0f);
      const bool additive = m.shader() == Material::Shader::Additive;
      glUniform1f(program.additive, additive ? 1.0f : 0.0f);
      if (transparentPass) {
        if (additive)
          glBlendFunc(GL_ONE, GL_ONE);
        else
          glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      }
      if (program.lit()) {
        glUniform3fv(program.emission, 1, glm::value_ptr(Rgb(m.GetColor("_EmissionColor"))));
        glUniform1f(program.gloss, std::clamp(m.GetFloat("_Glossiness"), 0.0f, 1.0f));
      }
      if (m.doubleSided == cullOn) {
        cullOn = !m.doubleSided;
        cullOn ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
      }
    }
    if (item.renderable != lastRenderable) {
      lastRenderable = item.renderable;
      const Mat4& model = item.renderable->model;
      const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
      glUniformMatrix4fv(program.model, 1, GL_FALSE, glm::value_ptr(model));
      glUniformMatrix3fv(program.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
      if (program.lit()) SetLights(program, *item.renderable);
      // A mirrored placement turns the winding around.
      glFrontFace(glm::determinant(glm::mat3(model)) < 0.0f ? GL_CCW : GL_CW);
    }
    if (item.mesh != lastMesh) {
      lastMesh = item.mesh;
      glBindVertexArray(item.mesh->vao);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.range.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(item.range.indexStart) * sizeof(uint32_t)));
    ++drawCalls_;
  }
  glFrontFace(GL_CW);
  glEnable(GL_CULL_FACE);
}

void GlRenderer::DrawSky(const View& v) {
  const Material& sky = *RenderSettings::skybox;
  // The sky lies on the far plane: drawn after opaque objects, it only fills what they left open.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  sky_.Use();
  // The sky is infinitely far: only the camera's turn matters, not where it stands.
  Mat4 rotationOnly = v.view;
  rotationOnly[3] = Vec4(0, 0, 0, 1);
  const Mat4 invViewProj = glm::inverse(v.proj * rotationOnly);
  glUniformMatrix4fv(skyInvViewProj_, 1, GL_FALSE, glm::value_ptr(invViewProj));
  const Light* sun = scene_.sun();
  const Vec3 toSun = sun ? -sun->transform().forward() : Vec3(0.0f, 1.0f, 0.0f);
  const Vec3 sunColor = sun ? Rgb(sun->color) * std::min(sun->intensity, 1.5f) : Vec3(0.0f);
  glUniform3fv(skySunDir_, 1, glm::value_ptr(toSun));
  glUniform3fv(skySunColor_, 1, glm::value_ptr(sunColor));
  glUniform3fv(skyTint_, 1, glm::value_ptr(Rgb(sky.GetColor("_SkyTint"))));
  glUniform3fv(skyGround_, 1, glm::value_ptr(Rgb(sky.GetColor("_GroundColor"))));
  glUniform1f(skyThickness_, sky.GetFloat("_AtmosphereThickness"));
  glUniform1f(skySunSize_, sky.GetFloat("_SunSize"));
  glUniform1f(skyExposure_, sky.GetFloat("_Exposure"));
  glUniform1f(skyBlend_, sky.GetFloat("_Blend"));
  glUniform4fv(skyFogColor_, 1, glm::value_ptr(RenderSettings::fogColor));
  glUniform1f(skyFogOn_, RenderSettings::fog ? 1.0f : 0.0f);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++drawCalls_;
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

}  // namespace cabin
