#pragma once
// The windowed renderer: each frame it draws the render-texture cameras (mirrors), then the screen
// cameras (straight into the window, or at a lower resolution or multisampled into an offscreen
// picture that is then stretched onto it, or multisampled at the window's size and resolved straight
// into it), the bloom, then the user interface, and presents.
#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "cabin/Desktop.h"
#include "cabin/EngineSystem.h"
#include "cabin/Math.h"
#include "cabin/render/Mesh.h"
#include "render/GradeSettings.h"
#include "render/RenderQuality.h"
#include "render/RenderScene.h"
#include "render/UiOverdraw.h"
#include "render/gl/GlBakedLightCache.h"
#include "render/gl/GlBloomPass.h"
#include "render/gl/GlMeshCache.h"
#include "render/gl/GlRenderTarget.h"
#include "render/gl/GlResolvePass.h"
#include "render/gl/GlSkyPass.h"
#include "render/gl/GlStageClock.h"
#include "render/gl/GlStretchPass.h"
#include "render/gl/GlSurfaceProgram.h"
#include "render/gl/GlTextureCache.h"
#include "render/gl/GlUiPass.h"

namespace cabin {

class SdlWindow;
class Camera;
class Material;
class ColorGrading;
class Bloom;
struct Texture;

class GlRenderer : public EngineSystem {
 public:
  GlRenderer(std::shared_ptr<SdlWindow> window, bool vsync);
  ~GlRenderer() override;
  const char* Name() const override { return "GlRenderer"; }
  // False when a shader did not build (the log says which); the renderer then draws nothing.
  bool ready() const { return ready_; }

  void OnRender() override;
  void OnSceneLoaded() override;

  // Starts the warm-up (GlRendererWarmUp.cpp): on a worker that holds the context, one small
  // triangle with each program and state a first frame uses, so the driver generates their code
  // while the first scene is built. Until the renderer has waited for it no one else may call GL;
  // the renderer's own entry points (scene loaded, frame, destruction) wait first.
  void StartWarmUp();
  // Waits for the warm-up and takes the context back onto this thread; unless `whole`, the
  // warm-up first stops after the step it is on.
  void FinishWarmUp(bool whole = false);

  // Draws the whole frame into the window's back buffer without presenting it.
  void RenderFrame();
  // Reads the back buffer (RGBA, bottom row first).
  bool ReadBackBuffer(std::vector<uint8_t>& rgba, int& width, int& height) const;
  // What the last frame asked of the GL, to judge a change by what it removes.
  const RenderFrameStats& frameStats() const { return stats_; }
  int drawCalls() const { return stats_.drawCalls; }
  // Bakes of static light done so far (one per object, and again when it turns or the sun moves).
  long long lightBakes() const { return bakedLights_.bakes(); }
  std::optional<std::chrono::steady_clock::time_point> firstPresentedAt() const { return firstPresented_; }
  // Triangles of the last frame drawn with baked sun and sky light (a part of frameStats().triangles).
  long long bakedTriangles() const { return bakedTriangles_; }
  // Triangles of the last frame drawn with the point and spot light loops.
  long long locallyLitTriangles() const { return locallyLitTriangles_; }

 private:
  struct DrawItem {
    const RenderScene::Renderable* renderable;
    GLuint vao;  // the mesh's own, or the one that adds its renderer's baked light
    const Material* material;
    GlSurfaceProgram* program;
    SubMesh range;
    float depth;  // along the camera's view
  };
  struct TargetEntry {
    std::weak_ptr<Texture> owner;
    std::unique_ptr<GlRenderTarget> target;
  };
  struct View {
    Mat4 view{1.0f}, proj{1.0f}, viewProj{1.0f};
    Vec3 position{0.0f}, forward{0.0f, 0.0f, 1.0f};
    Vec4 planes[6];
    float farClip = 1000.0f;
    // Pixels a radian shows, as a share of the screen's (at most 1): a mirror's small picture shows
    // things smaller, so pieces turn coarse sooner in it by this share.
    float detail = 1.0f;
    GradeSettings grade;
  };

  // Where the screen cameras draw: straight into the window (full size, single-sampled), into a
  // multisampled picture of the window's size that is resolved straight into it, or into a smaller
  // picture that is stretched onto it.
  enum class ScenePath { kDirect, kResolve, kStretch };
  ScenePath ChooseScenePath(int width, int height);
  void DrawCamera(const Camera& camera, int width, int height, const Texture* target,
                  const ColorGrading* grading);
  void MakeView(const Camera& camera, int width, int height, View& out) const;
  // A render-texture camera's pixels a radian (its picture `pictureHeight` high over `fov` radians)
  // as a share of the screen camera's at this level, at most 1.
  float Detail(float pictureHeight, float fov) const;
  // Whether a sphere may show: in the view and not wholly beyond the fog's end.
  bool InView(const View& view, const Vec3& center, float radius) const;
  void CollectItems(const View& view, const Texture* target);
  // `unreached`: the program for pieces no point or spot light reaches, when whole's has the loops.
  void CollectPieces(const View& view, const DrawItem& whole, std::span<const MeshPiece> pieces,
                     GlSurfaceProgram* unreached);
  void DrawItems(const View& view, size_t begin, size_t end, bool transparentPass);
  void SetPassUniforms(GlSurfaceProgram& program, const View& view);
  void SetLights(GlSurfaceProgram& program, const RenderScene::Renderable& r);
  GlSurfaceProgram* Surface(unsigned flags);
  // The GL texture a material shows, and whether it is a camera picture (stored bottom row first).
  GLuint MaterialTexture(const Material& material, bool& cameraPicture);
  GlRenderTarget* TargetFor(const std::shared_ptr<Texture>& texture);
  void FindPostEffects(const ColorGrading*& grading, const Bloom*& bloom) const;
  void WarmUp(int qualityLevel);
  void DrawWarmUpSurfaces(GLuint vao, GLuint texture);
  // False once the warm-up was asked to stop; otherwise counts a step.
  bool WarmUpGoesOn();

  std::shared_ptr<SdlWindow> window_;
  bool vsync_ = true;
  bool ready_ = false;
  RenderQuality quality_;
  RenderScene scene_;
  GlMeshCache meshes_;
  GlBakedLightCache bakedLights_;
  GlTextureCache textures_;
  std::array<std::unique_ptr<GlSurfaceProgram>, GlSurfaceProgram::kVariants> surfaces_;
  std::array<bool, GlSurfaceProgram::kVariants> surfaceFailed_{};
  GlSkyPass sky_;
  GlBloomPass bloom_;
  GlUiPass ui_;
  GlStretchPass stretch_;
  GlResolvePass resolve_;
  UiOverdraw uiOverdraw_;
  GlRenderTarget sceneTarget_;
  bool resolveRefused_ = false;  // the window took no multisampled blit: stretch instead
  bool directLogged_ = false;    // the scene had to go straight into the window (said once)
  GLuint emptyVao_ = 0;
  std::unordered_map<const Texture*, TargetEntry> targets_;
  std::vector<DrawItem> items_;
  unsigned passStamp_ = 0;
  RenderScene::LightSet lights_;
  RenderScene::LightSet uploadedLights_;  // what the current lit program holds, to skip repeats
  const GlSurfaceProgram* lightsProgram_ = nullptr;
  RenderFrameStats stats_;
  std::optional<std::chrono::steady_clock::time_point> firstPresented_;
  long long bakedTriangles_ = 0;
  long long locallyLitTriangles_ = 0;
  GlStageClock stages_;  // off unless CABIN_RENDER_STAGES is set
  long long frames_ = 0;
  std::thread warmUp_;
  std::atomic<bool> warmUpStop_{false};
  int warmUpSteps_ = 0;  // written by the warm-up, read once it is joined
  double warmUpMs_ = 0.0;
};

}  // namespace cabin
