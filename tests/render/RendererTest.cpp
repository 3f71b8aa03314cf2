// The OpenGL renderer drawing small fixture scenes into a window of SDL's offscreen video driver
// (no X server needed), read back pixel by pixel: orientation, culling, mirrors, blending, fog, sky,
// mesh pieces left out of sight and fine or coarse twins by distance.
// Skips when no OpenGL context can be had at all.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <vector>

#include "cabin/Application.h"
#include "cabin/Engine.h"
#include "cabin/Log.h"
#include "cabin/Scene.h"
#include "cabin/render/Bloom.h"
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
#include "desktop/SdlWindow.h"
#include "render/OffscreenWindow.h"
#include "render/RendererFixture.h"
#include "render/gl/GlBloomPass.h"
#include "render/gl/GlRenderer.h"

using namespace cabin;

namespace {

struct Rgb {
  int r, g, b;
};

class RendererTest : public rendertest::RendererFixture {
 protected:
  // A flat sheet facing the camera (its front looks along -z), centred at `at`.
  MeshRenderer& Sheet(const char* name, const Vec3& at, const Vec2& size, std::shared_ptr<Material> m) {
    auto mesh = Mesh::Create(name);
    MeshBuilder::AppendPlane(*mesh, size.x, size.y, 1, 1, glm::mat4_cast(Euler(-90.0f, 0.0f, 0.0f)));
    SceneObject& o = CreateObject(name);
    o.transform().SetPosition(at);
    return o.AddComponent<MeshRenderer>(mesh, std::move(m));
  }

  void Draw() {
    renderer_->RenderFrame();
    ASSERT_TRUE(renderer_->ReadBackBuffer(pixels_, width_, height_));
  }
  // Where a point in front of the camera (which sits at the origin looking along +z) shows.
  Rgb Seen(const Vec3& p) const {
    return At(0.5f + p.x / p.z / 0.57735f / (16.0f / 9.0f) * 0.5f, 0.5f - p.y / p.z / 0.57735f * 0.5f);
  }
  // x from the left, y from the top, in 0..1 of the picture.
  Rgb At(float x, float y) const {
    const int px = std::clamp(static_cast<int>(x * static_cast<float>(width_)), 0, width_ - 1);
    const int py = std::clamp(static_cast<int>((1.0f - y) * static_cast<float>(height_)), 0, height_ - 1);
    const uint8_t* p =
        &pixels_[(static_cast<size_t>(py) * static_cast<size_t>(width_) + static_cast<size_t>(px)) * 4];
    return {p[0], p[1], p[2]};
  }

  std::vector<uint8_t> pixels_;
  int width_ = 0, height_ = 0;
};

TEST_F(RendererTest, RightIsRightUpIsUpAndOnlyFrontFacesShow) {
  Sheet("Right", {3, 0, 10}, {2, 2}, Material::Create(Material::Shader::Unlit, Vec4(1, 0, 0, 1)));
  Sheet("Up", {0, 2.5f, 10}, {2, 2}, Material::Create(Material::Shader::Unlit, Vec4(0, 1, 0, 1)));
  // Turned away from the camera: its back is culled and must not show.
  MeshRenderer& away =
      Sheet("Away", {-3, 0, 10}, {2, 2}, Material::Create(Material::Shader::Unlit, Vec4(0, 0, 1, 1)));
  away.transform().SetEulerAngles({0, 180, 0});
  Draw();
  const Rgb right = At(0.5f + 3.0f / 10.0f / 0.57735f / (16.0f / 9.0f) * 0.5f, 0.5f);
  EXPECT_GT(right.r, 200) << "the sheet at +x is not on the right";
  const Rgb up = At(0.5f, 0.5f - 2.5f / 10.0f / 0.57735f * 0.5f);
  EXPECT_GT(up.g, 200) << "the sheet at +y is not at the top";
  const Rgb left = At(0.5f - 3.0f / 10.0f / 0.57735f / (16.0f / 9.0f) * 0.5f, 0.5f);
  EXPECT_LT(left.b, 30) << "a sheet seen from behind was drawn";
  const Rgb middle = At(0.5f, 0.5f);
  EXPECT_LT(middle.r + middle.g + middle.b, 30);
}

TEST_F(RendererTest, MirrorShowsItsCameraUprightAndTransparencyBlends) {
  // A camera off to the side looks at a green sheet above its axis; its picture is shown ahead.
  auto picture = Texture::Create(64, 64, "mirror");
  SceneObject& mirrorEye = CreateObject("MirrorEye");
  mirrorEye.transform().SetPosition({100, 0, 0});
  auto& mirrorCamera = mirrorEye.AddComponent<Camera>();
  mirrorCamera.targetTexture = picture;
  mirrorCamera.clearFlags = Camera::Clear::SolidColor;
  mirrorCamera.backgroundColor = Vec4(0, 0, 0, 1);
  Sheet("Seen", {100, 2, 6}, {20, 4}, Material::Create(Material::Shader::Unlit, Vec4(0, 1, 0, 1)));
  auto shows = Material::Create(Material::Shader::Unlit, Vec4(1.0f));
  shows->texture = picture;
  Sheet("Screen", {0, 0, 3}, {3.0f, 3.0f}, shows);
  // A half-transparent white veil over the right of the screen.
  Sheet("Veil", {6, 0, 8}, {4, 10}, Material::Create(Material::Shader::Transparent, Vec4(1, 1, 1, 0.5f)));
  Sheet("Behind veil", {6, 0, 12}, {8, 14}, Material::Create(Material::Shader::Unlit, Vec4(1, 0, 0, 1)));
  Draw();
  const Rgb top = At(0.5f, 0.5f - 0.2f);
  const Rgb bottom = At(0.5f, 0.5f + 0.2f);
  EXPECT_GT(top.g, 150) << "the mirror picture is missing or upside down";
  EXPECT_LT(bottom.g, 60) << "the mirror picture is upside down";
  const Rgb veiled = At(0.5f + 6.0f / 8.0f / 0.57735f / (16.0f / 9.0f) * 0.5f, 0.5f);
  EXPECT_GT(veiled.r, 230);
  EXPECT_GT(veiled.g, 100);
  EXPECT_LT(veiled.g, 160) << "the veil is not blended half and half";
}

TEST_F(RendererTest, FogHidesFarThingsAndTheSkyFillsTheRest) {
  RenderSettings::fog = true;
  RenderSettings::fogColor = Vec4(0.5f, 0.5f, 0.5f, 1.0f);
  RenderSettings::fogStartDistance = 10.0f;
  RenderSettings::fogEndDistance = 50.0f;
  RenderSettings::skybox = Material::Create(Material::Shader::Sky);
  camera_->clearFlags = Camera::Clear::Sky;
  camera_->farClip = 500.0f;
  Sheet("Near", {-4, 0, 6}, {3, 3}, Material::Create(Material::Shader::Unlit, Vec4(1, 0, 0, 1)));
  Sheet("Far", {40, 0, 200}, {80, 60}, Material::Create(Material::Shader::Unlit, Vec4(1, 0, 0, 1)));
  Draw();
  const Rgb near = At(0.5f - 4.0f / 6.0f / 0.57735f / (16.0f / 9.0f) * 0.5f, 0.5f);
  EXPECT_GT(near.r, 230);
  EXPECT_LT(near.g, 20);
  // Wholly beyond the fog's end it would be fog colour only: it is not drawn at all (the near sheet
  // and the sky are the frame's scene draws, with the stretch onto the window), and the fog still
  // covers where it stood below the horizon.
  EXPECT_EQ(renderer_->frameStats().drawCalls, 3);
  const Rgb far = At(0.6f, 0.6f);
  EXPECT_NEAR(far.r, 128, 3) << "what lies beyond the fog's end is not fog coloured";
  EXPECT_NEAR(far.g, 128, 3);
  RenderSettings::fogEndDistance = 400.0f;
  Draw();
  EXPECT_EQ(renderer_->frameStats().drawCalls, 4) << "a thing inside the fog is culled";
  EXPECT_GT(At(0.6f, 0.6f).r, At(0.6f, 0.6f).g + 20) << "a thing inside the fog lost its own colour";
  const Rgb sky = At(0.3f, 0.05f);
  EXPECT_GT(sky.b, sky.r) << "no sky above the scene";
}

TEST_F(RendererTest, TexturedSurfacesShowTheirTexelTintedLitAndFogged) {
  // One colour in every texel, so the filter cannot matter; the light is the same from every side
  // and there is no sun, so a lit sheet gets exactly the ambient colour.
  auto picture = Texture::Create(2, 2, "plain picture");
  for (size_t i = 0; i < picture->pixels.size(); i += 4) {
    picture->pixels[i] = 204;      // 0.8
    picture->pixels[i + 1] = 102;  // 0.4
    picture->pixels[i + 2] = 51;   // 0.2
    picture->pixels[i + 3] = 128;  // about half
  }
  const Vec3 texel(0.8f, 0.4f, 0.2f);
  const float texelAlpha = 128.0f / 255.0f;
  RenderSettings::ambientSkyColor = RenderSettings::ambientEquatorColor = RenderSettings::ambientGroundColor =
      Vec4(0.6f, 0.6f, 0.6f, 1.0f);
  RenderSettings::fogColor = Vec4(0.2f, 0.4f, 0.9f, 1.0f);
  RenderSettings::fogStartDistance = 0.0f;
  RenderSettings::fogEndDistance = 40.0f;
  camera_->farClip = 500.0f;
  struct Case {
    const char* name;
    Material::Shader shader;
    Vec4 tint;
    Vec3 emission;
    bool fog;
  };
  const Case cases[] = {
      {"unlit", Material::Shader::Unlit, Vec4(1.0f, 0.5f, 1.0f, 1.0f), Vec3(0.0f), false},
      {"lit", Material::Shader::Lit, Vec4(1.0f, 0.5f, 1.0f, 1.0f), Vec3(0.0f), false},
      {"lit and glowing", Material::Shader::Lit, Vec4(1.0f), Vec3(0.1f, 0.3f, 0.0f), false},
      {"unlit in fog", Material::Shader::Unlit, Vec4(1.0f, 0.5f, 1.0f, 1.0f), Vec3(0.0f), true},
      {"lit and glowing in fog", Material::Shader::Lit, Vec4(0.5f, 1.0f, 1.0f, 1.0f), Vec3(0.1f, 0.3f, 0.0f),
       true},
      {"see-through over black", Material::Shader::Transparent, Vec4(1.0f, 1.0f, 1.0f, 0.8f), Vec3(0.0f),
       true},
  };
  SceneObject* last = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (last) last->SetActive(false);
    RenderSettings::fog = c.fog;
    auto material = Material::Create(c.shader, c.tint);
    material->texture = picture;
    material->SetColor("_EmissionColor", Vec4(c.emission, 1.0f));
    if (c.shader == Material::Shader::Transparent) material->renderQueue = Material::kTransparentQueue;
    MeshRenderer& sheet = Sheet(c.name, {0, 0, 20}, {4, 4}, material);
    last = &sheet.gameObject();
    Draw();
    // Every corner of the sheet stands as far from the eye, so the fog is the same all over it.
    const float corner = std::sqrt(20.0f * 20.0f + 2.0f * 2.0f + 2.0f * 2.0f);
    const float clear = c.fog ? (40.0f - corner) / 40.0f : 1.0f;
    const bool lit = c.shader == Material::Shader::Lit;
    Vec3 expected = texel * Vec3(c.tint) * (lit ? 0.6f : 1.0f) + (lit ? c.emission : Vec3(0.0f));
    expected = expected * clear + Vec3(RenderSettings::fogColor) * (1.0f - clear);
    if (c.shader == Material::Shader::Transparent) expected *= texelAlpha * c.tint.w;
    const Rgb seen = At(0.5f, 0.5f);
    EXPECT_NEAR(seen.r, expected.x * 255.0f, 2.0f);
    EXPECT_NEAR(seen.g, expected.y * 255.0f, 2.0f);
    EXPECT_NEAR(seen.b, expected.z * 255.0f, 2.0f);
  }
}

TEST_F(RendererTest, BelowTheHorizonTheSkyIsFogColourOnlyInFogAndUngraded) {
  // Nothing stands below the horizon, so the sky shows there: in fog it is the fog's colour right
  // into the corners; graded, the vignette still darkens it; without fog it is the ground's colour.
  RenderSettings::skybox = Material::Create(Material::Shader::Sky);
  RenderSettings::skybox->SetColor("_GroundColor", Vec4(0.1f, 0.6f, 0.1f, 1.0f));
  RenderSettings::fogColor = Vec4(0.7f, 0.3f, 0.5f, 1.0f);
  RenderSettings::fogStartDistance = 10.0f;
  RenderSettings::fogEndDistance = 300.0f;
  camera_->clearFlags = Camera::Clear::Sky;
  camera_->backgroundColor = Vec4(0, 0, 1, 1);  // must never show: the sky paints every pixel
  auto& grading = camera_->gameObject().AddComponent<ColorGrading>();
  grading.vignetteIntensity = 1.0f;
  struct Case {
    const char* name;
    bool fog, graded;
  };
  for (const Case& c :
       {Case{"fog", true, false}, Case{"fog, graded", true, true}, Case{"clear air", false, false}}) {
    SCOPED_TRACE(c.name);
    RenderSettings::fog = c.fog;
    grading.SetEnabled(c.graded);
    Draw();
    const Rgb below = At(0.5f, 0.8f), corner = At(0.02f, 0.98f);
    EXPECT_GT(At(0.5f, 0.1f).b, At(0.5f, 0.1f).g) << "no sky above the horizon";
    if (c.fog && !c.graded) {
      for (const Rgb& seen : {below, corner}) {
        EXPECT_NEAR(seen.r, 179, 1);
        EXPECT_NEAR(seen.g, 77, 1);
        EXPECT_NEAR(seen.b, 128, 1);
      }
    } else if (c.graded) {
      EXPECT_NEAR(below.r, 179, 8) << "the fog below the horizon lost its colour when graded";
      EXPECT_LT(corner.r, below.r - 40) << "the vignette left the sky below the horizon";
    } else {
      EXPECT_GT(below.g, below.r + 40) << "without fog the ground colour is gone below the horizon";
      EXPECT_GT(corner.g, corner.r + 40);
    }
  }
}

TEST_F(RendererTest, VignetteDarkensTheCornersOnlyWhileGradingIsOn) {
  camera_->backgroundColor = Vec4(0.8f, 0.8f, 0.8f, 1.0f);
  Sheet("Wall", {0, 0, 5}, {40, 40}, Material::Create(Material::Shader::Unlit, Vec4(0.8f, 0.8f, 0.8f, 1)));
  auto& grading = camera_->gameObject().AddComponent<ColorGrading>();
  grading.vignetteIntensity = 1.0f;
  Draw();
  const Rgb centre = At(0.5f, 0.5f), corner = At(0.02f, 0.02f);
  EXPECT_NEAR(centre.r, 204, 4);
  EXPECT_LT(corner.r, centre.r - 60);
  grading.SetEnabled(false);
  Draw();
  EXPECT_NEAR(At(0.02f, 0.02f).r, 204, 4);
}

// Light baked into an object that stays put must look like the light worked out afresh for a twin
// beside it, whatever changes: the objects turn or slide, the sun turns, the sun and sky change
// colour (a sunset, a new city), a spot light comes on. A stale bake, or a baked object drawn
// unlit, shows as a difference between the twins; and a bake is redone only when it must be.
TEST_F(RendererTest, BakedLightLooksLikeLiveLightThroughEveryChange) {
  SceneObject& sunObject = CreateObject("Sun");
  auto& sun = sunObject.AddComponent<Light>();
  sun.type = Light::Type::Directional;
  sun.intensity = 0.6f;
  sunObject.transform().SetEulerAngles({30, 0, 0});
  auto matte = Material::Create(Material::Shader::Lit, Vec4(0.5f, 0.5f, 0.5f, 1));
  matte->SetFloat("_Glossiness", 0.0f);
  MeshRenderer& baked = Sheet("Baked", {-2, 0, 8}, {3, 3}, matte);
  baked.bakedLight = true;
  MeshRenderer& live = Sheet("Live", {2, 0, 8}, {3, 3}, matte);
  SceneObject& lamp = CreateObject("Lamp");
  auto& spot = lamp.AddComponent<Light>();
  spot.type = Light::Type::Spot;
  spot.intensity = 0.8f;
  spot.range = 30.0f;
  spot.spotAngle = 90.0f;
  lamp.SetActive(false);

  auto place = [&](const Vec3& at, const Vec3& turn) {
    baked.transform().SetPosition(at);
    baked.transform().SetEulerAngles(turn);
    live.transform().SetPosition(at + Vec3(4, 0, 0));
    live.transform().SetEulerAngles(turn);
  };
  struct Step {
    const char* what;
    std::function<void()> change;
    bool rebakes;
  };
  const Step steps[] = {
      {"first sight", [] {}, true},
      {"both turned",
       [&] {
         place({-2, 0, 8}, {0, 40, 0});
       },
       true},
      {"both slid along",
       [&] {
         place({-2.5f, 0.5f, 9}, {0, 40, 0});
       },
       false},
      {"the sun turned",
       [&] {
         sunObject.transform().SetEulerAngles({30, -50, 0});
       },
       true},
      {"sun and sky recoloured",
       [&] {
         sun.color = Vec4(1.0f, 0.5f, 0.3f, 1);
         RenderSettings::ambientEquatorColor = Vec4(0.1f, 0.2f, 0.5f, 1);
       },
       false},
      // Square to the camera again, with the lamp between the twins, so both catch it alike.
      {"a spot light came on",
       [&] {
         place({-2.5f, 0.5f, 9}, {0, 0, 0});
         lamp.transform().SetPosition({-0.5f, 0.5f, 0});
         lamp.SetActive(true);
       },
       true},
  };
  Rgb before{0, 0, 0};
  for (const Step& step : steps) {
    step.change();
    const long long bakes = renderer_->lightBakes();
    Draw();
    EXPECT_EQ(renderer_->lightBakes(), bakes + (step.rebakes ? 1 : 0)) << step.what;
    const Rgb b = Seen(baked.transform().position()), l = Seen(live.transform().position());
    EXPECT_GT(b.r + b.g + b.b, 60) << step.what << ": the baked object is dark";
    EXPECT_NEAR(b.r, l.r, 3) << step.what;
    EXPECT_NEAR(b.g, l.g, 3) << step.what;
    EXPECT_NEAR(b.b, l.b, 3) << step.what;
    if (&step != &steps[0] && &step != &steps[2]) {
      EXPECT_GT(std::abs(b.r - before.r) + std::abs(b.g - before.g) + std::abs(b.b - before.b), 12)
          << step.what << " made no difference to the light, so it proves nothing";
    }
    before = b;
  }
}

// A band standing round its own origin (radius 30, 6 high, facing inwards) in 24 pieces by angle,
// each its own shade, so a piece left out where it shows changes the picture.
std::shared_ptr<Mesh> PiecedRing() {
  auto mesh = Mesh::Create("ring");
  constexpr int kPieces = 24, kSteps = 4;
  for (int p = 0; p < kPieces; ++p) {
    mesh->BeginPiece();
    const Vec4 shade(0.3f + 0.7f * static_cast<float>(p % 3) / 2.0f,
                     0.3f + 0.7f * static_cast<float>(p % 4) / 3.0f,
                     0.3f + 0.7f * static_cast<float>(p % 5) / 4.0f, 1.0f);
    for (int k = 0; k < kSteps; ++k) {
      const float a0 = static_cast<float>(p * kSteps + k) / (kPieces * kSteps) * 6.2831853f;
      const float a1 = static_cast<float>(p * kSteps + k + 1) / (kPieces * kSteps) * 6.2831853f;
      const auto base = static_cast<uint32_t>(mesh->positions.size());
      for (const float a : {a0, a1})
        for (const float y : {-3.0f, 3.0f}) {
          mesh->positions.emplace_back(30.0f * std::sin(a), y, 30.0f * std::cos(a));
          mesh->normals.push_back(-glm::normalize(Vec3(std::sin(a), 0.0f, std::cos(a))));
          mesh->colors.push_back(shade);
          mesh->uvs.emplace_back(0.0f);
        }
      // Clockwise seen from the ring's middle.
      mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
    }
  }
  mesh->MarkChanged();
  return mesh;
}

TEST_F(RendererTest, PiecesAreLeftOutOnlyWhereTheyCannotShow) {
  const std::shared_ptr<Mesh> pieced = PiecedRing();
  auto whole = Mesh::Create("whole ring");  // the same triangles, never cut
  whole->positions = pieced->positions;
  whole->normals = pieced->normals;
  whole->colors = pieced->colors;
  whole->uvs = pieced->uvs;
  whole->indices = pieced->indices;
  whole->MarkChanged();
  ASSERT_FALSE(whole->hasPieces());

  // Placed turned, scaled and away from the origin, as a road segment is: the pieces' bounds must
  // follow the placement.
  SceneObject& ring = CreateObject("Ring");
  ring.transform().SetPosition({100, 0, -40});
  ring.transform().SetEulerAngles({0, 70, 0});
  ring.transform().SetLocalScale(Vec3(1.5f));
  auto& renderer =
      ring.AddComponent<MeshRenderer>(pieced, Material::Create(Material::Shader::Unlit, Vec4(1.0f)));
  const Vec3 middle(100, 0, -40);
  struct Pose {
    Vec3 at, angles;
  };
  const Pose poses[] = {
      {middle, {0, 0, 0}},
      {middle, {0, 100, 0}},
      {middle, {20, 215, 0}},
      {middle + Vec3(30, 2, 10), {-10, 300, 5}},
      {middle + Vec3(0, 0, -80), {0, 0, 0}},  // outside, looking in
  };
  bool leftSomeOut = false;
  std::vector<uint8_t> wholePicture;
  for (const Pose& pose : poses) {
    camera_->transform().SetPosition(pose.at);
    camera_->transform().SetEulerAngles(pose.angles);
    camera_->farClip = 500.0f;
    renderer.mesh = whole;
    Draw();
    wholePicture = pixels_;
    const long long allTriangles = renderer_->frameStats().triangles;
    renderer.mesh = pieced;
    Draw();
    EXPECT_TRUE(pixels_ == wholePicture) << "a piece in view was left out, camera at " << pose.at.x << ", "
                                         << pose.at.z << " turned " << pose.angles.y;
    EXPECT_LE(renderer_->frameStats().triangles, allTriangles);
    leftSomeOut = leftSomeOut || renderer_->frameStats().triangles < allTriangles;
  }
  EXPECT_TRUE(leftSomeOut) << "no piece out of view was ever left out";
}

TEST_F(RendererTest, FineAndCoarseTwinsTakeTurnsAtTheirDistance) {
  // A red fine twin drawn up to 20 m (mesh space) from the anchor, a green coarse one beyond; the
  // placement doubles everything, so the turn comes at 40 m from the camera at level 2, and sooner
  // at levels that draw less far (level 0 draws 0.6 as far: 24 m).
  auto mesh = Mesh::Create("twins");
  mesh->BeginPiece(Vec3(0.0f), 0.0f, 20.0f);
  MeshBuilder::AppendPlane(*mesh, 4, 4, 1, 1, glm::mat4_cast(Euler(-90.0f, 0.0f, 0.0f)), Vec4(1, 0, 0, 1));
  mesh->BeginPiece(Vec3(0.0f), 20.0f);
  MeshBuilder::AppendPlane(*mesh, 4, 4, 1, 1, glm::mat4_cast(Euler(-90.0f, 0.0f, 0.0f)), Vec4(0, 1, 0, 1));
  mesh->MarkChanged();
  SceneObject& o = CreateObject("Twins");
  o.transform().SetPosition({5, 0, 0});
  o.transform().SetLocalScale(Vec3(2.0f));
  o.AddComponent<MeshRenderer>(mesh, Material::Create(Material::Shader::Unlit, Vec4(1.0f)));
  camera_->farClip = 500.0f;
  struct Case {
    int level;
    float distance;
    bool fine;
  };
  const Case cases[] = {{2, 10.0f, true},   {2, 39.5f, true}, {2, 40.5f, false},
                        {2, 120.0f, false}, {0, 23.5f, true}, {0, 24.5f, false}};
  for (const Case& c : cases) {
    Application::SetQualityLevel(c.level);
    camera_->transform().SetPosition({5, 0, -c.distance});
    Draw();
    const Rgb seen = At(0.5f, 0.5f);
    EXPECT_EQ(renderer_->frameStats().triangles, 2)
        << "both twins or neither at " << c.distance << " m, level " << c.level;
    EXPECT_GT(c.fine ? seen.r : seen.g, 200) << (c.fine ? "the fine" : "the coarse") << " twin is missing at "
                                             << c.distance << " m, level " << c.level;
  }
}

TEST_F(RendererTest, ARendererWithADrawDistanceIsLeftOutFromThereOn) {
  // A red sheet drawn to 30 m from the camera to its centre at level 2, and to 0.6 of that (18 m) at
  // level 0, which draws 0.6 as far; a green one behind it has no limit and shows once it is gone.
  Sheet("Near", {0, 0, 0}, {4, 4}, Material::Create(Material::Shader::Unlit, Vec4(1, 0, 0, 1))).drawTo =
      30.0f;
  Sheet("Behind", {0, 0, 10}, {40, 40}, Material::Create(Material::Shader::Unlit, Vec4(0, 1, 0, 1)));
  camera_->farClip = 500.0f;
  struct Case {
    int level;
    float distance;
    bool drawn;
  };
  const Case cases[] = {{2, 5.0f, true},  {2, 29.5f, true},  {2, 30.5f, false},
                        {0, 17.5f, true}, {0, 18.5f, false}, {0, 100.0f, false}};
  for (const Case& c : cases) {
    Application::SetQualityLevel(c.level);
    camera_->transform().SetPosition({0, 0, -c.distance});
    Draw();
    const Rgb seen = At(0.5f, 0.5f);
    EXPECT_EQ(renderer_->frameStats().triangles, c.drawn ? 4 : 2) << c.distance << " m, level " << c.level;
    EXPECT_GT(c.drawn ? seen.r : seen.g, 200) << (c.drawn ? "the limited sheet is missing" : "it still shows")
                                              << " at " << c.distance << " m, level " << c.level;
  }
}

// A light that reaches a long baked mesh (a road segment under the headlights) reaches only its near
// pieces: the others are drawn without the light loops, and the picture is the same as the mesh's
// drawn whole with the loops everywhere.
TEST_F(RendererTest, LightLoopsRunOnlyOnThePiecesALightReaches) {
  auto pieced = Mesh::Create("strip");
  for (int i = 0; i < 10; ++i) {
    pieced->BeginPiece();
    MeshBuilder::AppendPlane(*pieced, 6, 10, 3, 5,
                             glm::translate(Mat4(1.0f), Vec3(0, 0, 5.0f + 10.0f * static_cast<float>(i))));
  }
  pieced->MarkChanged();
  auto whole = Mesh::Create("whole strip");
  whole->positions = pieced->positions;
  whole->normals = pieced->normals;
  whole->colors = pieced->colors;
  whole->uvs = pieced->uvs;
  whole->indices = pieced->indices;
  whole->MarkChanged();
  auto matte = Material::Create(Material::Shader::Lit, Vec4(0.5f, 0.5f, 0.5f, 1));
  matte->SetFloat("_Glossiness", 0.0f);
  SceneObject& strip = CreateObject("Strip");
  strip.transform().SetPosition({0, -1.5f, 0});
  auto& renderer = strip.AddComponent<MeshRenderer>(whole, matte);
  renderer.bakedLight = true;
  SceneObject& lamp = CreateObject("Lamp");
  lamp.transform().SetPosition({0, -0.5f, 6});
  auto& point = lamp.AddComponent<Light>();
  point.type = Light::Type::Point;
  point.intensity = 1.0f;
  point.range = 8.0f;
  camera_->farClip = 500.0f;

  Draw();
  const std::vector<uint8_t> loopsEverywhere = pixels_;
  EXPECT_EQ(renderer_->locallyLitTriangles(), renderer_->frameStats().triangles);
  renderer.mesh = pieced;
  Draw();
  int most = 0;
  for (size_t i = 0; i < pixels_.size(); ++i)
    most = std::max(most, std::abs(pixels_[i] - loopsEverywhere[i]));
  EXPECT_LE(most, 2) << "the light is missing where it reaches, or shows where it does not";
  EXPECT_GT(renderer_->locallyLitTriangles(), 0) << "the pieces the light reaches lost it";
  EXPECT_LT(renderer_->locallyLitTriangles() * 3, renderer_->frameStats().triangles)
      << "pieces no light reaches still run the loops";
  const Rgb lit = Seen({0, -1.5f, 6}), far = Seen({0, -1.5f, 30});
  EXPECT_GT(lit.r, far.r + 20) << "the light does not show at all";
}

// A mirror's picture has fewer pixels a radian than the screen, so its twins turn coarse sooner, by
// that share: here a 64-pixel picture over the screen's 60 degrees against the screen's 135 rows at
// level 2, about 0.47. The same twins 18 m from the screen camera stay fine there.
TEST_F(RendererTest, AMirrorTurnsToCoarseTwinsSoonerByItsShareOfPixels) {
  auto twins = Mesh::Create("twins");
  twins->BeginPiece(Vec3(0.0f), 0.0f, 20.0f);
  MeshBuilder::AppendPlane(*twins, 4, 4, 1, 1, glm::mat4_cast(Euler(-90.0f, 0.0f, 0.0f)), Vec4(1, 0, 0, 1));
  twins->BeginPiece(Vec3(0.0f), 20.0f);
  MeshBuilder::AppendPlane(*twins, 4, 4, 1, 1, glm::mat4_cast(Euler(-90.0f, 0.0f, 0.0f)), Vec4(0, 1, 0, 1));
  twins->MarkChanged();
  auto plain = Material::Create(Material::Shader::Unlit, Vec4(1.0f));
  for (const Vec3& at : {Vec3(100, 0, 15), Vec3(-10, 0, 15)}) {
    SceneObject& o = CreateObject("Twins");
    o.transform().SetPosition(at);
    o.AddComponent<MeshRenderer>(twins, plain);
  }
  auto picture = Texture::Create(64, 64, "mirror");
  SceneObject& mirrorEye = CreateObject("MirrorEye");
  mirrorEye.transform().SetPosition({100, 0, 0});
  auto& mirrorCamera = mirrorEye.AddComponent<Camera>();
  mirrorCamera.targetTexture = picture;
  mirrorCamera.clearFlags = Camera::Clear::SolidColor;
  mirrorCamera.backgroundColor = Vec4(0, 0, 0, 1);
  auto shows = Material::Create(Material::Shader::Unlit, Vec4(1.0f));
  shows->texture = picture;
  Sheet("Screen", {0, 0, 3}, {3.0f, 3.0f}, shows);
  camera_->farClip = 500.0f;
  struct Case {
    float mirrorDistance;
    bool mirrorFine;
  };
  for (const Case& c : {Case{9.0f, true}, Case{15.0f, false}}) {
    mirrorEye.transform().SetPosition({100, 0, 15.0f - c.mirrorDistance});
    Draw();
    const Rgb mirrored = At(0.5f, 0.5f);
    EXPECT_GT(c.mirrorFine ? mirrored.r : mirrored.g, 200)
        << "the mirror shows the wrong twin " << c.mirrorDistance << " m away";
    const Rgb direct = Seen({-10, 0, 15});
    EXPECT_GT(direct.r, 200) << "the screen turned coarse at 18 m";
  }
}

// Each level reaches the window its own way (a smaller picture stretched, or the full-size one
// multisampled and resolved straight in), and a modal panel's veil is folded into the picture
// rather than blended over the window: the player must see the same thing at every level.
TEST_F(RendererTest, EveryLevelShowsTheSameVeiledPictureThroughItsOwnPasses) {
  const int oldWidth = Application::screenWidth(), oldHeight = Application::screenHeight();
  Application::SetScreenSize(rendertest::kWindowWidth, rendertest::kWindowHeight);
  Sheet("Wall", {0, 0, 5}, {40, 40}, Material::Create(Material::Shader::Unlit, Vec4(1, 0, 0, 1)));
  SceneObject& canvas = CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  auto image = [&](const char* name, Vec2 at, Vec2 size, Vec4 color) {
    SceneObject& o = CreateObject(name, &canvas);
    RectTransform::Of(o).Place({0, 0}, {0, 0}, at, size);
    o.AddComponent<Image>().color = color;
  };
  const Vec2 screen(rendertest::kWindowWidth, rendertest::kWindowHeight);
  image("Under the panel", {120, 60}, {40, 40}, {1, 1, 1, 1});  // hidden by the panel: never drawn
  image("Veil", {0, 0}, screen, {0, 0, 0, 0.5f});
  image("Panel", {100, 50}, {120, 80}, {0, 1, 0, 1});   // opaque: drawn without blending
  image("Glass", {10, 10}, {40, 40}, {0, 0, 1, 0.5f});  // blended again after the panel
  // The veil rides on the pass that puts the picture onto the window (the stretch, or the resolve
  // at level 3), except where the bloom's glow is added over the resolved picture afterwards: the
  // veil must dim the glow too, so it stays one full-screen quad there.
  auto& bloom = camera_->gameObject().AddComponent<Bloom>();
  struct Level {
    int level;
    bool bloom;
    bool stretched;
    int uiQuads;
  };
  for (const Level& l : {Level{0, false, true, 2}, Level{1, false, true, 2}, Level{2, false, true, 2},
                         Level{3, false, false, 2}, Level{2, true, true, 2}, Level{3, true, false, 3}}) {
    SCOPED_TRACE("quality " + std::to_string(l.level) + (l.bloom ? " with bloom" : ""));
    Application::SetQualityLevel(l.level);
    bloom.SetEnabled(l.bloom);
    Draw();
    const RenderFrameStats& stats = renderer_->frameStats();
    EXPECT_EQ(stats.stretched, l.stretched);
    // The square under the panel is never drawn.
    EXPECT_EQ(stats.uiQuads, l.uiQuads);
    const int bloomPasses = l.bloom ? GlBloomPass::kPasses : 0;
    EXPECT_EQ(stats.renderPasses, 3 + bloomPasses) << "the camera, the stretch or the resolve, the interface";
    // Every draw and blit is counted: the wall, the stretch or the resolve, the bloom's, and the
    // interface's batches (the panel unblended, the glass blended, and the veil's quad first when
    // it is one).
    EXPECT_EQ(stats.drawCalls, 2 + l.uiQuads + bloomPasses);
    const Rgb veiled = At(0.1f, 0.1f), panel = At(0.5f, 0.5f);
    EXPECT_NEAR(veiled.r, 128, 3) << "the veil does not dim the picture by half";
    EXPECT_LT(veiled.g, 5);
    EXPECT_LT(panel.r, 5);
    EXPECT_GT(panel.g, 250) << "the panel is not drawn over the veil";
    const Rgb glass = At(0.1f, 0.85f);
    EXPECT_NEAR(glass.r, 64, 3) << "the glass does not blend over the veiled picture";
    EXPECT_NEAR(glass.b, 128, 3);
  }
  Application::SetScreenSize(oldWidth, oldHeight);
}

// Beneath a big opaque panel neither the stretched picture nor the fills under it are drawn; around
// it the player must see exactly what a panel that blends (and so hides nothing) leaves: no gap
// showing stale pixels, no piece of a translucent card blended twice, at every level.
TEST_F(RendererTest, AroundAnOpaquePanelThePictureIsAsIfNothingWereLeftOut) {
  const int oldWidth = Application::screenWidth(), oldHeight = Application::screenHeight();
  Application::SetScreenSize(rendertest::kWindowWidth, rendertest::kWindowHeight);
  Sheet("Wall", {0, 0, 5}, {40, 40}, Material::Create(Material::Shader::Unlit, Vec4(1, 0, 0, 1)));
  SceneObject& canvas = CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  auto image = [&](const char* name, Vec2 at, Vec2 size, Vec4 color) -> Image& {
    SceneObject& o = CreateObject(name, &canvas);
    RectTransform::Of(o).Place({0, 0}, {0, 0}, at, size);
    Image& i = o.AddComponent<Image>();
    i.color = color;
    return i;
  };
  const Vec2 screen(rendertest::kWindowWidth, rendertest::kWindowHeight);
  image("Veil", {0, 0}, screen, {0, 0, 0, 0.5f});
  image("Card", {40.25f, 20.5f}, {150, 100}, {0, 0, 1, 0.5f});  // half under the panel
  // Edges between pixels, so the hole is smaller than the panel by a pixel row on each side.
  Image& panel = image("Panel", {100.5f, 50.5f}, {150, 90}, {0, 1, 0, 1});
  const auto draw = [&](float alpha, std::vector<uint8_t>& out) {
    panel.color.w = alpha;
    // Twice: a gap would show what the frame before left in the window, not a fresh clear.
    Draw();
    Draw();
    out = pixels_;
  };
  std::vector<uint8_t> cut, blended;
  for (int level = 0; level <= 3; ++level) {
    SCOPED_TRACE("quality " + std::to_string(level));
    Application::SetQualityLevel(level);
    draw(1.0f, cut);
    draw(254.0f / 255.0f, blended);
    ASSERT_EQ(cut.size(), blended.size());
    int compared = 0;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        // Rows from the top in the read-back; the panel spans x 100.5..250.5, y 50.5..140.5 up.
        const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(height_ - 1 - y) + 0.5f;
        const bool onPanel = cx > 99.0f && cx < 252.0f && cy > 49.0f && cy < 142.0f;
        const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
        if (onPanel) continue;
        ++compared;
        for (int c = 0; c < 3; ++c)
          ASSERT_NEAR(cut[at + static_cast<size_t>(c)], blended[at + static_cast<size_t>(c)], 1)
              << "pixel " << x << "," << cy << " channel " << c;
      }
    EXPECT_GT(compared, width_ * height_ / 2);
    draw(1.0f, cut);
    const Rgb middle = At(175.0f / screen.x, 95.0f / screen.y);
    EXPECT_LT(middle.r + middle.b, 3) << "the panel does not cover its middle";
    EXPECT_GT(middle.g, 252);
  }
  Application::SetScreenSize(oldWidth, oldHeight);
}

}  // namespace

// The window has no depth buffer (a colour-only window is far cheaper to draw the interface into on
// a software rasteriser), so every level must draw its scene into a picture of its own that has one:
// a near sheet stays in front of a far one that is drawn after it (opaque things go front to back).
TEST_F(RendererTest, AtEveryLevelTheSceneIsDepthTestedThoughTheWindowHasNoDepthBuffer) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  GLint depth = -1;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                        &depth);
  EXPECT_EQ(depth, GL_NONE);
  Sheet("Near", {0, 0, 3}, {1, 1}, Material::Create(Material::Shader::Unlit, Vec4(0, 1, 0, 1)));
  Sheet("Far", {0, 0, 6}, {40, 40}, Material::Create(Material::Shader::Unlit, Vec4(1, 0, 0, 1)));
  for (int level = 0; level <= 3; ++level) {
    SCOPED_TRACE("quality " + std::to_string(level));
    Application::SetQualityLevel(level);
    Draw();
    const Rgb centre = At(0.5f, 0.5f), edge = At(0.1f, 0.5f);
    EXPECT_GT(centre.g, 250);
    EXPECT_LT(centre.r, 5) << "the far sheet was drawn over the near one";
    EXPECT_GT(edge.r, 250);
  }
}
