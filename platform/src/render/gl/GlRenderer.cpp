/*
 * Draws one frame per call with OpenGL: camera pictures for textures first, then the screen
 * cameras into an offscreen scene picture, then glow and tint, and the interface on top. For each
 * camera, the gathered renderables are culled into a list of draw items, sorted, and drawn with
 * one shader variant per combination of surface flags. The list, the pass stamp and the remembered
 * lights are shared by all cameras and rebuilt or invalidated for each one, so cameras are drawn
 * strictly one after another. Picture sizes, sample counts and draw distances follow the quality
 * level read at the start of the frame.
 */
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

namespace cabin {
namespace {

// Counted in rendered frames, not time: at 60 frames a second the caches are swept every 5
// seconds, at 30 every 10.
constexpr long long kGarbageEveryFrames = 300;

// Compares which lights were picked, and in what order, not their colours or positions. That is
// enough within one camera's pass, because SetPassUniforms forgets the uploaded set when a new
// pass begins.
bool SameLights(const RenderScene::LightSet& a, const RenderScene::LightSet& b) {
  if (a.pointCount != b.pointCount || a.spotCount != b.spotCount) return false;
  for (int i = 0; i < a.pointCount; ++i)
    if (a.points[i] != b.points[i]) return false;
  for (int i = 0; i < a.spotCount; ++i)
    if (a.spots[i] != b.spots[i]) return false;
  return true;
}

// The result is an index into the shader variants as well as a set of bits. CollectItems adds the
// local light and baked bits afterwards, since these depend on the object and not on the material
// alone.
unsigned SurfaceFlags(const Material& m, bool graded) {
  unsigned flags = 0;
  if (m.shader() == Material::Shader::Lit) flags |= GlSurfaceProgram::kLit;
  if (m.texture) flags |= GlSurfaceProgram::kTextured;
  if (m.shader() == Material::Shader::Additive) flags |= GlSurfaceProgram::kAdditive;
  if (graded) flags |= GlSurfaceProgram::kGrade;
  return flags;
}

}  // namespace

GlRenderer::GlRenderer(std::shared_ptr<SdlWindow> window, bool vsync)
    : window_(std::move(window)), vsync_(vsync) {
  // The && chain stops at the first failure, so later passes may be left unbuilt; RenderFrame
  // therefore touches none of them while ready_ is false. The plain lit and unlit variants are
  // built here, the others on demand.
  ready_ = sky_.Build() && bloom_.Build() && stretch_.Build() && ui_.Build() &&
           Surface(GlSurfaceProgram::kLit) && Surface(0);
  if (!ready_) {
    Log("render: the renderer is off because a shader did not build");
    return;
  }
  // Handed to the full-screen passes, which bring no vertex buffers of their own: a core profile
  // still refuses to draw without a vertex array bound.
  glGenVertexArrays(1, &emptyVao_);
  items_.reserve(1024);
}

GlRenderer::~GlRenderer() {
  FinishWarmUp();
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

// Returns the variant for these flags, building it on first use, or null when the flags are out of
// range or the build failed. Draw items keep the raw pointer, so a filled slot must stay as it is
// while a frame is being drawn.
GlSurfaceProgram* GlRenderer::Surface(unsigned flags) {
  if (flags >= GlSurfaceProgram::kVariants || surfaceFailed_[flags]) return nullptr;
  auto& slot = surfaces_[flags];
  if (!slot) {
    // Variants are built when first needed, so scenes pay only for the ones they use.
    auto program = std::make_unique<GlSurfaceProgram>();
    if (!program->Build(flags)) {
      // Remembered so that a broken variant costs one build attempt instead of one for each object
      // in each frame.
      surfaceFailed_[flags] = true;
      return nullptr;
    }
    slot = std::move(program);
  }
  return slot.get();
}

void GlRenderer::OnRender() {
  RenderFrame();
  // A frame-rate target paces the loop itself; vsync on top would halve odd targets.
  window_->SetVsync(vsync_ && Application::targetFrameRate() <= 0);
  window_->Present();
  // Set after the first Present returns and then left alone, so it marks when a first picture was
  // handed to the window.
  if (!firstPresented_) firstPresented_ = std::chrono::steady_clock::now();
  stages_.EndFrame();
}

void GlRenderer::OnSceneLoaded() {
  FinishWarmUp();
  // UI pictures are known by plain pointers only; a new scene may reuse their addresses.
  textures_.Clear();
  // A scene change drops many meshes at once, so the sweep is made now instead of waiting for the
  // frame counter.
  meshes_.CollectGarbage();
  bakedLights_.CollectGarbage();
}

void GlRenderer::RenderFrame() {
  FinishWarmUp();
  const int width = window_->drawableWidth(), height = window_->drawableHeight();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  // Without its shaders the renderer still clears the window, so OnRender presents black and not
  // whatever the buffer held.
  if (!ready_) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  ++frames_;
  stats_ = {};
  bakedTriangles_ = 0;
  locallyLitTriangles_ = 0;
  stages_.BeginFrame();
  quality_ = RenderQuality::ForLevel(Application::qualityLevel());
  glFrontFace(GL_CW);  // meshes wind clockwise seen from the front, and the projection does not mirror
  glCullFace(GL_BACK);

  World* world = World::CurrentOrNull();
  if (world) scene_.Gather(*world);

  // Camera pictures come before the screen cameras, whose materials sample them. With a
  // mirrorInterval of 2 an existing picture is refreshed on even frames and reused on odd ones.
  for (Camera* camera : scene_.targetCameras()) {
    GlRenderTarget* target = TargetFor(camera->targetTexture);
    if (!target) continue;
    // Mirrors may skip frames at lower quality; a new or resized target is always drawn at once.
    if (frames_ % quality_.mirrorInterval != 0 && target->drawnOnce()) continue;
    target->Bind();
    // Passing the texture lets CollectItems leave out surfaces that show it. No grading is passed:
    // the picture is graded once, when a screen camera draws the surface it appears on.
    DrawCamera(*camera, target->width(), target->height(), camera->targetTexture.get(), nullptr);
    target->MarkDrawn();
  }
  stages_.Mark(GlStageClock::kMirrors);

  // The interface is laid out first: its full-screen veils fold into the picture beneath them.
  const UiDrawList& ui = BuildUiDrawList(width, height);
  uiOverdraw_.Build(ui);
  stages_.Mark(GlStageClock::kUiLayout);

  const ColorGrading* grading = nullptr;
  const Bloom* bloom = nullptr;
  FindPostEffects(grading, bloom);
  // Has to come before the cameras draw, because it also makes sceneTarget_ in the size and sample
  // count this frame needs.
  ScenePath path = ChooseScenePath(width, height);
  int sceneWidth = width, sceneHeight = height;
  if (path != ScenePath::kDirect) {
    sceneWidth = sceneTarget_.width();
    sceneHeight = sceneTarget_.height();
    sceneTarget_.Bind();
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
  }

  // With no screen camera nothing else would clear the picture. The depth mask is switched on
  // first because glClear leaves depth alone while depth writes are off.
  if (!world || scene_.screenCameras().empty()) {
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (Camera* camera : scene_.screenCameras())
    DrawCamera(*camera, sceneWidth, sceneHeight, nullptr, grading);

  // Tells the interface pass whether its full-screen veils are already in the picture, so that
  // they are neither drawn a second time nor lost.
  bool sceneTinted = false;
  // The interface's largest opaque panel paints over its part of the picture anyway.
  const Vec4 hole = uiOverdraw_.HolePixels(
      ui.screenWidth > 0 ? static_cast<float>(width) / static_cast<float>(ui.screenWidth) : 1.0f,
      ui.screenHeight > 0 ? static_cast<float>(height) / static_cast<float>(ui.screenHeight) : 1.0f);
  // Stays false when no draw was wanted or when the draw reports failure; the blit further down
  // then does the resolve.
  bool resolvedByDraw = false;
  if (path == ScenePath::kResolve) {
    // The veils' tint rides on the resolve, as it rides on the stretch below this level; a blit
    // serves where there is nothing to tint and no hole worth leaving out. The bloom's glow goes
    // onto the window after the resolve, and the veils must dim it too: with bloom on, a tint is
    // the interface's quad as before.
    const Vec3& scale = uiOverdraw_.sceneScale();
    const Vec3& offset = uiOverdraw_.sceneOffset();
    const bool identity = scale == Vec3(1.0f) && offset == Vec3(0.0f);
    if (!bloom && GlResolvePass::Wanted(scale, offset, hole, width, height))
      resolvedByDraw = resolve_.Draw(sceneTarget_.multisampledTexture(), sceneTarget_.multisampledSamples(),
                                     width, height, scale, offset, hole, emptyVao_);
    // A veil faded out entirely leaves a tint that changes nothing: no quad for it either.
    sceneTinted = resolvedByDraw || identity;
  }
  if (path == ScenePath::kResolve && !resolvedByDraw && !sceneTarget_.ResolveTo(0)) {
    // Multisampled at the window's size, the picture goes straight into the window with no stretch;
    // a driver that refuses (the window's format differs) gets it stretched from now on.
    Log("render: the window takes no multisampled blit; the picture is stretched onto it instead");
    resolveRefused_ = true;
    path = sceneTarget_.Ensure(sceneWidth, sceneHeight, true, quality_.msaaSamples, true)
               ? ScenePath::kStretch
               : ScenePath::kDirect;
  }
  if (path == ScenePath::kStretch) {
    // Must come before the glow and the stretch, which both read the single-sampled framebuffer
    // that this fills.
    sceneTarget_.Resolve();
    // Glow at the scene's own resolution, then one stretch onto the window.
    if (bloom) {
      bloom_.Run(sceneTarget_.framebuffer(), sceneWidth, sceneHeight, *bloom, quality_.bloomDivisor,
                 emptyVao_);
      stats_.renderPasses += GlBloomPass::kPasses;
      stats_.drawCalls += GlBloomPass::kPasses;
    }
    stretch_.Draw(sceneTarget_.framebuffer(), sceneTarget_.texture(), sceneWidth, sceneHeight, width, height,
                  uiOverdraw_.sceneScale(), uiOverdraw_.sceneOffset(), hole, emptyVao_);
    // The stretch applied the veils' scale and offset to scene and glow together, so the interface
    // pass can skip them.
    sceneTinted = true;
    stats_.stretched = true;
    ++stats_.renderPasses;
    ++stats_.drawCalls;  // a blit, or the draw that tints
  } else {
    if (path == ScenePath::kResolve) {
      ++stats_.renderPasses;
      ++stats_.drawCalls;
    }
    // On these paths the picture is already in the window, so the glow reads and writes
    // framebuffer 0 at the window's size and not at the scene's.
    if (bloom) {
      bloom_.Run(0, width, height, *bloom, quality_.bloomDivisor, emptyVao_);
      stats_.renderPasses += GlBloomPass::kPasses;
      stats_.drawCalls += GlBloomPass::kPasses;
    }
  }
  stages_.Mark(GlStageClock::kPost);

  // The interface goes over the finished 3D image, at full window resolution.
  stats_.uiQuads = GlUiPass::QuadsDrawn(ui, uiOverdraw_, sceneTinted);
  if (stats_.uiQuads > 0) ++stats_.renderPasses;
  stats_.drawCalls += ui_.Draw(ui, uiOverdraw_, sceneTinted, width, height, textures_);
  stages_.Mark(GlStageClock::kUi);

  if (frames_ % kGarbageEveryFrames == 0) {
    meshes_.CollectGarbage();
    bakedLights_.CollectGarbage();
    textures_.CollectGarbage();
    // The entries hold their textures weakly, so a camera picture goes once its texture has no
    // other owner. erase returns the next valid iterator, which keeps the loop sound while it
    // removes entries.
    for (auto it = targets_.begin(); it != targets_.end();)
      it = it->second.owner.expired() ? targets_.erase(it) : std::next(it);
  }
}

// Picks how the scene reaches the window and sizes sceneTarget_ to match. At 1920x1080 a scale of
// 0.75 gives a 1440x810 picture and kStretch; full scale with 4 samples gives kResolve; full scale
// with 0 or 1 samples gives kStretch at equal size. kDirect remains for when no picture can be
// made.
GlRenderer::ScenePath GlRenderer::ChooseScenePath(int width, int height) {
  // The margin lets a scale that is 1 but for rounding, such as 0.9995, count as full size, so it
  // keeps the direct resolve.
  const bool scaled = quality_.renderScale < 0.999f;
  const int samples = quality_.msaaSamples;
  // The window has no depth buffer, so even at full size without multisampling the scene is drawn
  // into a picture of its own and copied across (a whole-ratio stretch is a nearest blit).
  const bool resolve = !scaled && samples >= 2 && !resolveRefused_;
  int w = width, h = height;
  if (scaled) {
    // Rounded to the nearest pixel and kept at 1 or more, as a framebuffer cannot be empty: 1921
    // at a scale of 0.5 becomes 961.
    w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * quality_.renderScale)));
    h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * quality_.renderScale)));
  }
  // Resolved straight into the window, the multisampled picture needs no texture of its own.
  if (!sceneTarget_.Ensure(w, h, true, samples, !resolve)) {
    // Logged once only, since this can be reached in each frame while the driver keeps refusing.
    if (!directLogged_)
      Log("render: no offscreen picture can be made; the scene is drawn straight into the window, "
          "which has no depth buffer");
    directLogged_ = true;
    return ScenePath::kDirect;
  }
  return resolve ? ScenePath::kResolve : ScenePath::kStretch;
}

// Reads the window's picture as four bytes a pixel, bottom row first as GL delivers it. Call it
// before Present, since the back buffer's contents are undefined after a swap. The sizes are
// written even when it returns false.
bool GlRenderer::ReadBackBuffer(std::vector<uint8_t>& rgba, int& width, int& height) const {
  width = window_->drawableWidth();
  height = window_->drawableHeight();
  if (width <= 0 || height <= 0) return false;
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  // Rows must be packed tightly to fit the buffer: with an alignment of 8, a row of 3 pixels (12
  // bytes) would take 16.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return glGetError() == GL_NO_ERROR;
}

// Takes both effects from a single camera: the main one, or the first screen camera when the main
// one is missing or draws into a texture. The grading found is then used for all screen cameras.
// Either result stays null when its component is absent or disabled.
void GlRenderer::FindPostEffects(const ColorGrading*& grading, const Bloom*& bloom) const {
  grading = nullptr;
  bloom = nullptr;
  const Camera* camera = Camera::main();
  if (!camera || camera->targetTexture)
    camera = scene_.screenCameras().empty() ? nullptr : scene_.screenCameras().front();
  if (!camera) return;
  if (auto* g = camera->GetComponent<ColorGrading>(); g && g->enabled()) grading = g;
  if (auto* b = camera->GetComponent<Bloom>(); b && b->enabled()) bloom = b;
}

// Finds or makes the picture behind a camera's texture, scaled by the mirror quality: 512 pixels
// at 0.5 give 256. Null when the buffers cannot be made, and RenderFrame then skips that camera.
GlRenderTarget* GlRenderer::TargetFor(const std::shared_ptr<Texture>& texture) {
  TargetEntry& entry = targets_[texture.get()];
  // The test must come before the new owner is stored, or a recycled address would look like the
  // old texture and inherit its picture. A brand-new entry counts as expired too, which is
  // harmless as it has no picture yet.
  if (entry.owner.expired()) entry.target.reset();  // a new texture at a recycled address
  entry.owner = texture;
  if (!entry.target) entry.target = std::make_unique<GlRenderTarget>();
  const int w =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(texture->width) * quality_.mirrorScale)));
  const int h =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(texture->height) * quality_.mirrorScale)));
  return entry.target->Ensure(w, h, true) ? entry.target.get() : nullptr;
}

// Gives the GL texture to bind: white for none, the live camera picture when a camera draws into
// this texture, otherwise the uploaded image. cameraPicture tells DrawItems which way up the rows
// are.
GLuint GlRenderer::MaterialTexture(const Material& material, bool& cameraPicture) {
  cameraPicture = false;
  if (!material.texture) return textures_.white();
  const auto it = targets_.find(material.texture.get());
  if (it != targets_.end() && it->second.target && !it->second.owner.expired() &&
      it->second.target->texture()) {
    cameraPicture = true;
    return it->second.target->texture();
  }
  return textures_.Get(material.texture);
}

// Works out matrices, culling planes and detail for one camera. The grade is not set here;
// DrawCamera fills it in before the view is used.
void GlRenderer::MakeView(const Camera& camera, int width, int height, View& v) const {
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  v.view = camera.worldToCameraMatrix();
  // The near plane must be above zero and the far plane beyond it, or the projection divides by
  // zero. A farClip of 1000 with a drawDistance of 0.6 draws to 600.
  const float nearZ = std::max(camera.nearClip, 1e-3f);
  v.farClip = std::max(camera.farClip * quality_.drawDistance, nearZ + 0.01f);
  const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f) * kDeg2Rad;
  v.proj = glm::perspectiveLH_NO(fov, aspect > 1e-6f ? aspect : 1.0f, nearZ, v.farClip);
  v.viewProj = v.proj * v.view;
  v.detail = camera.targetTexture ? Detail(static_cast<float>(height), fov) : 1.0f;
  v.position = camera.transform().position();
  v.forward = camera.transform().forward();
  const Vec4 r0 = glm::row(v.viewProj, 0), r1 = glm::row(v.viewProj, 1), r2 = glm::row(v.viewProj, 2),
             r3 = glm::row(v.viewProj, 3);
  // A point is inside the view when x, y and z in clip space each lie between -w and w. Adding a
  // row of the matrix to the w row, or subtracting it, turns each bound into a world-space plane
  // that is positive inside. The near plane, r3 + r2, relies on the -1 to 1 depth range of
  // perspectiveLH_NO.
  const Vec4 planes[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (int i = 0; i < 6; ++i) {
    // Normalised so that the plane equation gives a distance in world units, which InView compares
    // with a radius. (0, 0, 2, -1) becomes (0, 0, 1, -0.5): a sphere at the origin lies 0.5
    // outside, so radius 1 is kept and radius 0.25 is culled.
    const float len = glm::length(Vec3(planes[i]));
    v.planes[i] = len > 1e-9f ? planes[i] / len : planes[i];
  }
}

// Compares pixels per angle in a camera's picture with those on the screen, to shorten draw
// distances in small pictures. With equal fields of view, a picture 270 pixels high against a
// screen of 1080 gives 0.25. Returns 1, no shortening, when there is no main camera on the screen
// to compare with. fov is in radians.
float GlRenderer::Detail(float pictureHeight, float fov) const {
  const Camera* screen = Camera::main();
  if (!screen || screen->targetTexture) return 1.0f;
  const float screenHeight = static_cast<float>(window_->drawableHeight()) * quality_.renderScale;
  const float screenFov = std::clamp(screen->fieldOfView, 1.0f, 179.0f) * kDeg2Rad;
  const float mine = pictureHeight / std::tan(0.5f * fov);
  const float screens = screenHeight / std::tan(0.5f * screenFov);
  return screens > 0.0f ? std::clamp(mine / screens, 0.05f, 1.0f) : 1.0f;
}

// Errs towards keeping: a sphere goes only when it is wholly outside one plane, so some near a
// corner of the view pass unseen. With fog ending at 300, a centre 320 away is kept at radius 30
// (290) and dropped at radius 15 (305).
bool GlRenderer::InView(const View& v, const Vec3& center, float radius) const {
  if (glm::dot(center - v.position, v.forward) - radius > v.farClip) return false;
  for (const Vec4& p : v.planes)
    if (glm::dot(Vec3(p), center) + p.w < -radius) return false;
  // Whatever lies wholly beyond the fog's end would come out in the fog's colour only, over a
  // horizon the sky paints in (nearly) that colour anyway: mostly the far road.
  return !RenderSettings::fog || glm::length(center - v.position) - radius < RenderSettings::fogEndDistance;
}

// Draws one camera into the framebuffer the caller has bound: clear, collect, sort, opaque
// surfaces, sky, transparent surfaces. A non-null target means the camera draws into that texture.
void GlRenderer::DrawCamera(const Camera& camera, int width, int height, const Texture* target,
                            const ColorGrading* grading) {
  View v;
  MakeView(camera, width, height, v);
  v.grade = GradeSettings::From(grading, width, height);
  glViewport(0, 0, width, height);
  glDepthMask(GL_TRUE);
  // A camera that asks for sky without a usable sky material falls through to its background
  // colour below.
  const bool skyWanted = camera.clearFlags == Camera::Clear::Sky && RenderSettings::skybox &&
                         RenderSettings::skybox->shader() == Material::Shader::Sky;
  // Decided once and used twice: the clear lays down the fog colour, and the sky pass is told so
  // that it can rely on it.
  const bool fogBelow = skyWanted && GlSkyPass::FogBelowHorizon(v.grade);
  switch (camera.clearFlags) {
    case Camera::Clear::Sky:
      if (fogBelow) {
        // In fog the dome below the horizon is fog colour only: the clear paints it for nothing.
        glClearColor(RenderSettings::fogColor.x, RenderSettings::fogColor.y, RenderSettings::fogColor.z,
                     1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      }
      if (skyWanted) {
        glClear(GL_DEPTH_BUFFER_BIT);  // the dome paints every pixel the scene leaves open
        break;
      }
      [[fallthrough]];
    case Camera::Clear::SolidColor:
      glClearColor(camera.backgroundColor.x, camera.backgroundColor.y, camera.backgroundColor.z, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case Camera::Clear::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    // Colour and depth both stay, so this camera's surfaces are still hidden behind what an
    // earlier camera drew.
    case Camera::Clear::Nothing:
      break;
  }
  // A new stamp makes each program's stored one stale, so DrawItems sends the camera's uniforms
  // again the first time a program is used in this pass.
  ++passStamp_;
  ++stats_.renderPasses;
  CollectItems(v, target);
  // Opaque first, front to back so hidden surfaces are rejected by depth before shading; then
  // transparent ones back to front over them.
  std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
    const bool at = a.material->transparent(), bt = b.material->transparent();
    // Puts all opaque items ahead of all transparent ones; the search for firstTransparent below
    // depends on this split.
    if (at != bt) return !at;
    // The queue outranks depth: a transparent item in queue 3000 is drawn before one in 3001 even
    // when it is nearer.
    if (a.material->renderQueue != b.material->renderQueue)
      return a.material->renderQueue < b.material->renderQueue;
    if (at) return a.depth > b.depth;
    // Grouping by program saves shader switches and uniform uploads, at the price of front-to-back
    // order holding only within a group.
    if (a.program != b.program) return a.program->flags() < b.program->flags();
    return a.depth < b.depth;
  });
  // Equals items_.size() when nothing is transparent; the second DrawItems call then gets an empty
  // range and returns at once.
  const auto firstTransparent =
      static_cast<size_t>(std::find_if(items_.begin(), items_.end(),
                                       [](const DrawItem& d) { return d.material->transparent(); }) -
                          items_.begin());

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Only the screen cameras' stages are timed apart; mirrors count as one stage.
  const bool timed = target == nullptr;
  DrawItems(v, 0, firstTransparent, false);
  if (timed) stages_.Mark(GlStageClock::kOpaque);
  // After the opaque surfaces, so that sky hidden behind them need not be shaded, and before the
  // transparent ones, which blend over it.
  if (skyWanted) {
    sky_.Draw(*RenderSettings::skybox, scene_.sun(), v.proj, v.view, v.grade, fogBelow);
    ++stats_.drawCalls;
  }
  if (timed) stages_.Mark(GlStageClock::kSky);
  DrawItems(v, firstTransparent, items_.size(), true);
  if (timed) stages_.Mark(GlStageClock::kTransparent);
  // DrawItems leaves depth writes off and blending on after transparent items; both are put back
  // here for the passes that follow.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

// Turns the gathered renderables into draw items for one camera, with the cheap sphere and
// distance tests before any mesh is looked up. Items point into scene_, so they hold only until
// the scene is gathered again.
void GlRenderer::CollectItems(const View& v, const Texture* target) {
  items_.clear();
  const Light* sun = scene_.sun();
  // Points from the surface towards the sun, or straight up without one. SetPassUniforms derives
  // it the same way, and the two must agree for baked and live light to match.
  const Vec3 toSun = sun ? -sun->transform().forward() : Vec3(0, 1, 0);
  for (const RenderScene::Renderable& r : scene_.renderables()) {
    if (!InView(v, r.center, r.radius)) continue;
    // A drawTo of 200 with drawDistance 0.5 and detail 0.25 hides the object from 25 units on.
    if (glm::length(r.center - v.position) >= r.renderer->drawTo * quality_.drawDistance * v.detail) continue;
    const float depth = glm::dot(r.center - v.position, v.forward);
    const GlMesh* mesh = meshes_.Get(r.renderer->mesh);
    if (!mesh) continue;
    const Mesh& cpu = *r.renderer->mesh;
    const int subMeshes = cpu.subMeshCount();
    GLuint bakedVao = 0;
    // The light search and the baked vertex array are per object, so they are done at most once
    // for all its submeshes, and only if one of them is lit.
    bool lightsLooked = false, lightsReach = false;
    for (int s = 0; s < subMeshes; ++s) {
      const Material* material = r.renderer->MaterialFor(s);
      if (!material || material->shader() == Material::Shader::Sky) continue;
      // A mirror never shows itself: its texture is being drawn right now.
      if (target && material->texture.get() == target) continue;
      const SubMesh range = cpu.subMesh(s);
      if (range.indexCount == 0) continue;
      unsigned flags = SurfaceFlags(*material, v.grade.on);
      if (flags & GlSurfaceProgram::kLit) {
        if (!lightsLooked) {
          RenderScene::LightSet reaching;
          scene_.SelectLights(r.center, r.radius, reaching);
          lightsReach = reaching.pointCount + reaching.spotCount > 0;
          lightsLooked = true;
        }
        if (lightsReach) flags |= GlSurfaceProgram::kLocalLights;
      }
      if (r.renderer->bakedLight && (flags & GlSurfaceProgram::kLit)) {
        if (!bakedVao) bakedVao = bakedLights_.VertexArray(*r.renderer, *mesh, r.model, toSun);
        flags |= GlSurfaceProgram::kBaked;
      }
      // A variant that will not build costs only the submeshes that need it; the rest of the
      // object is still drawn.
      GlSurfaceProgram* program = Surface(flags);
      if (!program) continue;
      const GLuint vao = (flags & GlSurfaceProgram::kBaked) ? bakedVao : mesh->vao;
      const DrawItem whole{&r, vao, material, program, range, depth};
      if (cpu.hasPieces()) {
        // Lights that reach a long mesh (a road segment) reach only some of its pieces: the others
        // are drawn without the point and spot loops.
        GlSurfaceProgram* unreached = (flags & GlSurfaceProgram::kLocalLights)
                                          ? Surface(flags & ~GlSurfaceProgram::kLocalLights)
                                          : nullptr;
        CollectPieces(v, whole, cpu.pieces(s), unreached);
      } else
        items_.push_back(whole);
    }
  }
}

// Keeps the pieces that are in range and in view, and joins neighbours into runs. Pieces at
// indices 0-299 and 300-449 with one program become a single draw of 450 indices; a hidden piece
// between two others, or a change of program, starts a new run.
void GlRenderer::CollectPieces(const View& v, const DrawItem& whole, std::span<const MeshPiece> pieces,
                               GlSurfaceProgram* unreached) {
  const RenderScene::Renderable& r = *whole.renderable;
  DrawItem run = whole;
  // A count of zero means no run is open yet.
  run.range.indexCount = 0;
  RenderScene::LightSet reaching;
  for (const MeshPiece& piece : pieces) {
    // Levels that draw less far also turn to the coarse twins sooner, by the same share.
    // and so does a mirror's smaller picture, by its share of the screen's pixels a radian.
    const float fromAnchor = glm::length(Vec3(r.model * Vec4(piece.anchor, 1.0f)) - v.position) /
                             (r.scale * quality_.drawDistance * v.detail);
    // The range includes drawFrom and excludes drawTo, so of two twins with the same anchor that
    // meet at 100 exactly one shows. The distance is in the mesh's own scale: 60 units away at
    // scale 1 and drawDistance 0.5 counts as 120.
    if (fromAnchor < piece.drawFrom || fromAnchor >= piece.drawTo) continue;
    const Vec3 center = Vec3(r.model * Vec4(piece.bounds.center(), 1.0f));
    const float radius = glm::length(piece.bounds.extents()) * r.scale;
    if (!InView(v, center, radius)) continue;
    const float depth = glm::dot(center - v.position, v.forward);
    GlSurfaceProgram* program = whole.program;
    if (unreached) {
      scene_.SelectLights(center, radius, reaching);
      if (reaching.pointCount + reaching.spotCount == 0) program = unreached;
    }
    // Pieces shown one after another in the index buffer with the same program go out as one draw.
    if (run.range.indexCount > 0 && run.range.indexStart + run.range.indexCount == piece.indexStart &&
        run.program == program) {
      run.range.indexCount += piece.indexCount;
      // A run is sorted by its nearest piece.
      run.depth = std::min(run.depth, depth);
      continue;
    }
    if (run.range.indexCount > 0) items_.push_back(run);
    run.range = SubMesh{piece.indexStart, piece.indexCount};
    run.depth = depth;
    run.program = program;
  }
  // The last run is still open when the loop ends.
  if (run.range.indexCount > 0) items_.push_back(run);
}

// Sends what stays the same for a whole camera pass. The program must already be in use, since
// glUniform calls write to the current one.
void GlRenderer::SetPassUniforms(GlSurfaceProgram& p, const View& v) {
  p.passStamp = passStamp_;
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(v.viewProj));
  glUniform3fv(p.cameraPos, 1, glm::value_ptr(v.position));
  glUniform4fv(p.fogColor, 1, glm::value_ptr(RenderSettings::fogColor));
  glUniform3f(p.fogParams, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
              RenderSettings::fog ? 1.0f : 0.0f);
  if (p.graded()) {
    glUniform4fv(p.gradeScale, 1, glm::value_ptr(v.grade.scale));
    glUniform4fv(p.gradeShape, 1, glm::value_ptr(v.grade.shape));
    glUniform2fv(p.texelSize, 1, glm::value_ptr(v.grade.texelSize));
  }
  if (!p.lit()) return;
  const Light* sun = scene_.sun();
  const Vec3 toSun = sun ? -sun->transform().forward() : Vec3(0, 1, 0);
  const Vec3 sunColor = sun ? Vec3(sun->color) * sun->intensity : Vec3(0.0f);
  glUniform3fv(p.sunDir, 1, glm::value_ptr(toSun));
  glUniform3fv(p.sunColor, 1, glm::value_ptr(sunColor));
  const float ambient = RenderSettings::ambientIntensity;
  glUniform3fv(p.ambSky, 1, glm::value_ptr(Vec3(RenderSettings::ambientSkyColor) * ambient));
  glUniform3fv(p.ambEquator, 1, glm::value_ptr(Vec3(RenderSettings::ambientEquatorColor) * ambient));
  glUniform3fv(p.ambGround, 1, glm::value_ptr(Vec3(RenderSettings::ambientGroundColor) * ambient));
  // SetLights recognises lights by pointer, so without this a light that moved or changed colour
  // since the last pass would keep its old values in the shader.
  lightsProgram_ = nullptr;  // the first object's lights go through
}

// Uploads the point and spot lights reaching an object, unless this program already holds the same
// set. They are chosen by the bounds of the whole renderable, so all pieces of a mesh drawn with
// local lights share one set.
void GlRenderer::SetLights(GlSurfaceProgram& p, const RenderScene::Renderable& r) {
  scene_.SelectLights(r.center, r.radius, lights_);
  if (lightsProgram_ == &p && SameLights(lights_, uploadedLights_)) return;
  lightsProgram_ = &p;
  uploadedLights_ = lights_;
  Vec4 posRange[RenderScene::LightSet::kMaxPoint];
  Vec3 colors[RenderScene::LightSet::kMaxPoint];
  for (int i = 0; i < lights_.pointCount; ++i) {
    const Light& l = *lights_.points[i];
    posRange[i] = Vec4(l.transform().position(), l.range);
    colors[i] = Vec3(l.color) * l.intensity;
  }
  glUniform1i(p.pointCount, lights_.pointCount);
  // With a count of zero the arrays hold nothing meaningful, so only the count goes out.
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
    // The shader gets the cosine of half the cone: a spotAngle of 60 gives cos 30, about 0.866.
    // The clamp keeps the half angle below 90 degrees and the cosine above zero.
    const float halfAngle = std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * kDeg2Rad;
    spotDir[i] = Vec4(l.transform().forward(), std::cos(halfAngle));
    spotColors[i] = Vec3(l.color) * l.intensity;
  }
  glUniform1i(p.spotCount, lights_.spotCount);
  if (lights_.spotCount > 0) {
    glUniform4fv(p.spotPosRange, lights_.spotCount, glm::value_ptr(spotPos[0]));
    glUniform4fv(p.spotDirCos, lights_.spotCount, glm::value_ptr(spotDir[0]));
    glUniform3fv(p.spotColor, lights_.spotCount, glm::value_ptr(spotColors[0]));
  }
}

// Draws a range of the sorted items, changing GL state only where an item differs from the one
// before. The remembered state is local, so each call starts afresh and assumes little of what ran
// earlier.
void GlRenderer::DrawItems(const View& v, size_t begin, size_t end, bool transparentPass) {
  if (begin >= end) return;
  GlSurfaceProgram* current = nullptr;
  const Material* lastMaterial = nullptr;
  GLuint lastVao = 0;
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
    GlSurfaceProgram& program = *item.program;
    // Uniforms belong to a program, so after a switch the material and the object must be sent
    // again. The bound vertex array does not, so lastVao is kept.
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
      if (m.texture) {
        glUniform4f(program.uvScaleOffset, m.textureScale.x, m.textureScale.y, m.textureOffset.x,
                    m.textureOffset.y);
        // A picture drawn by GL has its first row at the bottom and is sampled as it stands;
        // uploaded images are flipped.
        bool cameraPicture = false;
        glBindTexture(GL_TEXTURE_2D, MaterialTexture(m, cameraPicture));
        glUniform1f(program.flipV, cameraPicture ? 0.0f : 1.0f);
      }
      // Additive surfaces add their colour to the picture. The others blend by alpha, with a
      // separate factor that makes the picture's own alpha build up as coverage: 0.5 over 0.5
      // gives 0.75.
      if (transparentPass) {
        if (m.shader() == Material::Shader::Additive)
          glBlendFunc(GL_ONE, GL_ONE);
        else
          glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      }
      if (program.lit()) {
        glUniform3fv(program.emission, 1, glm::value_ptr(Vec3(m.GetColor("_EmissionColor"))));
        glUniform1f(program.gloss, std::clamp(m.GetFloat("_Glossiness"), 0.0f, 1.0f));
        glUniform1f(program.twoSided, m.doubleSided ? 1.0f : 0.0f);
      }
      // Equal values mean the culling state is wrong for this material: double-sided while culling
      // is on, or single-sided while it is off.
      if (m.doubleSided == cullOn) {
        cullOn = !m.doubleSided;
        cullOn ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
      }
    }
    if (item.renderable != lastRenderable) {
      lastRenderable = item.renderable;
      const Mat4& model = item.renderable->model;
      // The inverse transpose keeps normals at right angles to their surfaces when the model is
      // scaled unevenly.
      const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
      glUniformMatrix4fv(program.model, 1, GL_FALSE, glm::value_ptr(model));
      glUniformMatrix3fv(program.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
      // Consecutive items of one object with one program share this upload, which works because
      // SetLights picks lights for the object and not for the piece.
      if (program.localLights()) SetLights(program, *item.renderable);
      // A mirrored placement turns the winding around.
      glFrontFace(glm::determinant(glm::mat3(model)) < 0.0f ? GL_CCW : GL_CW);
    }
    if (item.vao != lastVao) {
      lastVao = item.vao;
      glBindVertexArray(item.vao);
    }
    stats_.triangles += static_cast<long long>(item.range.indexCount / 3);
    if (program.flags() & GlSurfaceProgram::kBaked)
      bakedTriangles_ += static_cast<long long>(item.range.indexCount / 3);
    if (program.localLights()) locallyLitTriangles_ += static_cast<long long>(item.range.indexCount / 3);
    // The last argument is a byte offset into the index buffer: an indexStart of 300 becomes 1200
    // with 4-byte indices.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.range.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(item.range.indexStart) * sizeof(uint32_t)));
    ++stats_.drawCalls;
  }
  // A mirrored or double-sided last item would otherwise leave its winding or culling behind for
  // the sky and post passes.
  glFrontFace(GL_CW);
  glEnable(GL_CULL_FACE);
}

}  // namespace cabin
