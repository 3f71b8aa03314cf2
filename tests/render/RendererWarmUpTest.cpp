// The renderer's warm-up (a worker holding the context draws what a first frame draws while the
// scene is built) must leave no trace in what is seen: a renderer that warmed up draws the very same
// frames, to the last bit, as one that did not. The fixture scene takes every path the warm-up
// prepares: pictures with mipmaps (sides powers of two or not), lit, baked and graded surfaces, the
// sky and the sun, a mirror camera, a blended veil, an interface image and panel, and each quality
// level's way onto the window (straight, stretched, multisampled and resolved).
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "cabin/Application.h"
#include "cabin/Engine.h"
#include "cabin/Scene.h"
#include "cabin/render/Camera.h"
#include "cabin/render/ColorGrading.h"
#include "cabin/render/Light.h"
#include "cabin/render/MeshBuilder.h"
#include "cabin/render/MeshRenderer.h"
#include "cabin/render/RenderSettings.h"
#include "cabin/render/Texture.h"
#include "cabin/ui/Canvas.h"
#include "cabin/ui/Image.h"
#include "cabin/ui/RectTransform.h"
#include "render/OffscreenWindow.h"
#include "render/gl/GlRenderer.h"

using namespace cabin;

namespace {

std::shared_ptr<Texture> Noise(int width, int height, unsigned seed) {
  auto t = Texture::Create(width, height, "noise");
  std::mt19937 random(seed);
  for (uint8_t& p : t->pixels) p = static_cast<uint8_t>(random() & 255u);
  return t;
}

MeshRenderer& Sheet(const char* name, const Vec3& at, const Vec3& turn, const Vec2& size,
                    std::shared_ptr<Material> m) {
  auto mesh = Mesh::Create(name);
  MeshBuilder::AppendPlane(*mesh, size.x, size.y, 1, 1, glm::mat4_cast(Euler(-90.0f, 0.0f, 0.0f)));
  SceneObject& o = CreateObject(name);
  o.transform().SetPosition(at);
  o.transform().SetEulerAngles(turn);
  return o.AddComponent<MeshRenderer>(mesh, std::move(m));
}

void BuildFixture() {
  RenderSettings::Reset();
  RenderSettings::skybox = Material::Create(Material::Shader::Sky);
  RenderSettings::fog = true;
  RenderSettings::fogStartDistance = 10.0f;
  RenderSettings::fogEndDistance = 80.0f;
  SceneObject& eye = CreateObject("Eye");
  eye.SetTag("MainCamera");
  auto& camera = eye.AddComponent<Camera>();
  camera.clearFlags = Camera::Clear::Sky;
  camera.farClip = 300.0f;
  eye.AddComponent<ColorGrading>().vignetteIntensity = 0.4f;

  SceneObject& sunObject = CreateObject("Sun");
  auto& sun = sunObject.AddComponent<Light>();
  sun.type = Light::Type::Directional;
  sunObject.transform().SetEulerAngles({20, 10, 0});

  // A floor running into the distance samples every mipmap level of its picture.
  auto floor = Material::Create(Material::Shader::Lit, Vec4(1.0f));
  floor->texture = Noise(64, 64, 1);
  floor->textureScale = Vec2(8.0f, 40.0f);
  Sheet("Floor", {0, -2, 40}, {90, 0, 0}, {12, 80}, floor).bakedLight = true;
  auto odd = Material::Create(Material::Shader::Unlit, Vec4(1.0f));
  odd->texture = Noise(48, 80, 2);
  Sheet("Odd", {-3, 1, 12}, {0, 40, 0}, {3, 3}, odd);
  Sheet("Lit", {3, 1, 10}, {0, -30, 0}, {2, 2},
        Material::Create(Material::Shader::Lit, Vec4(0.7f, 0.6f, 0.2f, 1)));
  Sheet("Veil", {0, 0, 7}, {0, 0, 0}, {2, 6},
        Material::Create(Material::Shader::Transparent, Vec4(0, 0, 1, 0.5f)));

  // A mirror camera whose picture shows on a screen.
  auto mirror = Texture::Create(64, 32, "mirror");
  SceneObject& mirrorEye = CreateObject("MirrorEye");
  mirrorEye.transform().SetPosition({0, 0, 30});
  mirrorEye.transform().SetEulerAngles({0, 180, 0});
  auto& mirrorCamera = mirrorEye.AddComponent<Camera>();
  mirrorCamera.targetTexture = mirror;
  mirrorCamera.clearFlags = Camera::Clear::Sky;
  auto screen = Material::Create(Material::Shader::Unlit, Vec4(1.0f));
  screen->texture = mirror;
  Sheet("Screen", {0, 2.5f, 9}, {0, 0, 0}, {4, 2}, screen);

  SceneObject& canvas = CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  SceneObject& icon = CreateObject("Icon", &canvas);
  RectTransform::Of(icon).Place({0, 0}, {0, 0}, {10, 10}, {48, 48});
  auto& iconImage = icon.AddComponent<Image>();
  iconImage.texture = Noise(128, 128, 3);
  iconImage.color = Vec4(1, 1, 1, 0.8f);
  SceneObject& panel = CreateObject("Panel", &canvas);
  RectTransform::Of(panel).Place({0, 0}, {0, 0}, {200, 120}, {80, 40});
  panel.AddComponent<Image>().color = Vec4(0.2f, 0.8f, 0.3f, 1.0f);
}

struct Frames {
  std::vector<std::vector<uint8_t>> pixels;
  std::vector<int> drawCalls;
};

enum class WarmUp { kNone, kWhileBuilding, kWhole };

// Two frames of the fixture, drawn by a new renderer: without a warm-up, with one stopped when the
// scene is built (as the game does), or with the whole warm-up done first.
Frames Draw(WarmUp warmUp) {
  Frames frames;
  Engine engine;
  auto renderer = std::make_unique<GlRenderer>(rendertest::OffscreenWindow(), false);
  EXPECT_TRUE(renderer->ready());
  if (warmUp != WarmUp::kNone) renderer->StartWarmUp();
  if (warmUp == WarmUp::kWhole) renderer->FinishWarmUp(true);
  BuildFixture();
  renderer->OnSceneLoaded();
  for (int frame = 0; frame < 2; ++frame) {
    renderer->RenderFrame();
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    EXPECT_TRUE(renderer->ReadBackBuffer(rgba, width, height));
    frames.pixels.push_back(std::move(rgba));
    frames.drawCalls.push_back(renderer->frameStats().drawCalls);
  }
  renderer.reset();
  RenderSettings::Reset();
  return frames;
}

TEST(RendererWarmUpTest, FramesAfterAWarmUpAreTheFramesWithoutOne) {
  if (!rendertest::OffscreenWindow()) GTEST_SKIP() << "no OpenGL 3.3 context, not even offscreen";
  const int oldQuality = Application::qualityLevel();
  const int oldWidth = Application::screenWidth(), oldHeight = Application::screenHeight();
  Application::SetScreenSize(rendertest::kWindowWidth, rendertest::kWindowHeight);
  for (int level = 0; level <= 3; ++level) {
    SCOPED_TRACE("quality " + std::to_string(level));
    Application::SetQualityLevel(level);
    const Frames cold = Draw(WarmUp::kNone);
    for (const WarmUp warmUp : {WarmUp::kWhileBuilding, WarmUp::kWhole}) {
      SCOPED_TRACE(warmUp == WarmUp::kWhole ? "whole warm-up" : "warm-up stopped when built");
      const Frames warm = Draw(warmUp);
      ASSERT_EQ(cold.pixels.size(), warm.pixels.size());
      for (size_t f = 0; f < cold.pixels.size(); ++f) {
        EXPECT_EQ(cold.drawCalls[f], warm.drawCalls[f]) << "frame " << f;
        EXPECT_GE(cold.drawCalls[f], 6) << "the fixture drew too little to show anything";
        EXPECT_TRUE(cold.pixels[f] == warm.pixels[f]) << "frame " << f << " differs after a warm-up";
      }
    }
  }
  Application::SetQualityLevel(oldQuality);
  Application::SetScreenSize(oldWidth, oldHeight);
}

}  // namespace
