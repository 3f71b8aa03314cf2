#pragma once
// The windowed renderer: each frame it draws the render-texture cameras (mirrors), then the screen
// cameras into the window (through an offscreen picture when post effects, a lower render scale or
// multisampling need one), then the user interface, and presents.
#include <memory>
#include <unordered_map>
#include <vector>

#include "cabin/EngineSystem.h"
#include "cabin/Math.h"
#include "cabin/render/Mesh.h"
#include "render/RenderQuality.h"
#include "render/RenderScene.h"
#include "render/gl/GlMeshCache.h"
#include "render/gl/GlPostProcess.h"
#include "render/gl/GlRenderTarget.h"
#include "render/gl/GlShader.h"
#include "render/gl/GlSurfaceProgram.h"
#include "render/gl/GlTextureCache.h"
#include "render/gl/GlUiPass.h"

namespace cabin {

class SdlWindow;
class Camera;
class Material;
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

  // Draws the whole frame into the window's back buffer without presenting it.
  void RenderFrame();
  // Reads the back buffer (RGBA, bottom row first).
  bool ReadBackBuffer(std::vector<uint8_t>& rgba, int& width, int& height) const;
  // The last frame's draw calls, for the benchmark and the log.
  int drawCalls() const { return drawCalls_; }

 private:
  struct DrawItem {
    const RenderScene::Renderable* renderable;
    const GlMesh* mesh;
    const Material* material;
    SubMesh range;
    float depth;      // along the camera's view
    int program;      // 0 lit, 1 unlit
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
  };

  void DrawCamera(const Camera& camera, int width, int height, const Texture* target);
  void MakeView(const Camera& camera, float aspect, View& out) const;
  bool Visible(const View& view, const RenderScene::Renderable& r) const;
  void CollectItems(const View& view, const Texture* target);
  void DrawItems(const View& view, size_t begin, size_t end, bool transparentPass);
  void SetPassUniforms(GlSurfaceProgram& program, const View& view);
  void SetLights(GlSurfaceProgram& program, const RenderScene::Renderable& r);
  void DrawSky(const View& view);
  // The GL texture a material shows, and whether it is a camera picture (stored bottom row first).
  GLuint MaterialTexture(const Material& material, bool& cameraPicture);
  GlRenderTarget* TargetFor(const std::shared_ptr<Texture>& texture);
  void FindPostEffects(const class ColorGrading*& grading, const class Bloom*& bloom) const;

  std::shared_ptr<SdlWindow> window_;
  bool vsync_ = true;
  bool ready_ = false;
  RenderQuality quality_;
  RenderScene scene_;
  GlMeshCache meshes_;
  GlTextureCache textures_;
  GlSurfaceProgram lit_, unlit_;
  GlShader sky_;
  GLint skyInvViewProj_ = -1, skySunDir_ = -1, skySunColor_ = -1, skyTint_ = -1, skyGround_ = -1,
        skyThickness_ = -1, skySunSize_ = -1, skyExposure_ = -1, skyBlend_ = -1, skyFogColor_ = -1, skyFogOn_ = -1;
  GlPostProcess post_;
  GlUiPass ui_;
  GlRenderTarget sceneTarget_;
  GLuint emptyVao_ = 0;
  std::unordered_map<const Texture*, TargetEntry> targets_;
  std::vector<DrawItem> items_;
  unsigned passStamp_ = 0;
  RenderScene::LightSet lights_;
  RenderScene::LightSet uploadedLights_;  // what the lit program holds, to skip repeated uploads
  int drawCalls_ = 0;
  long long frames_ = 0;
};

}  // namespace cabin
