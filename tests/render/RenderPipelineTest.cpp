// The CPU side of the renderer that runs without a display: quality levels, colour-grading numbers,
// PNG writing for screenshots, key mapping, and what the renderer gathers from a scene.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cabin/Desktop.h"
#include "cabin/Engine.h"
#include "cabin/Log.h"
#include "cabin/Scene.h"
#include "cabin/render/Camera.h"
#include "cabin/render/ColorGrading.h"
#include "cabin/render/Light.h"
#include "cabin/render/MeshBuilder.h"
#include "cabin/render/MeshRenderer.h"
#include "cabin/render/RenderSettings.h"
#include "cabin/render/Texture.h"
#include "desktop/KeyMap.h"
#include "render/GradeSettings.h"
#include "render/PngWriter.h"
#include "render/RenderQuality.h"
#include "render/RenderScene.h"

using namespace cabin;

namespace {

// Compares each of levels 1 to 3 with the one below it. The bloom divisor and the mirror interval
// run the other way: a smaller number means more work, so they may only fall as the level rises,
// and the interval stops at 1.
TEST(RenderQualityTest, HigherLevelsNeverDrawLess) {
  for (int level = 1; level <= 3; ++level) {
    const RenderQuality lower = RenderQuality::ForLevel(level - 1), q = RenderQuality::ForLevel(level);
    EXPECT_GE(q.renderScale, lower.renderScale) << level;
    EXPECT_GE(q.msaaSamples, lower.msaaSamples) << level;
    EXPECT_GE(q.mirrorScale, lower.mirrorScale) << level;
    EXPECT_GE(q.drawDistance, lower.drawDistance) << level;
    EXPECT_LE(q.bloomDivisor, lower.bloomDivisor) << level;
    EXPECT_LE(q.mirrorInterval, lower.mirrorInterval) << level;
    EXPECT_GE(q.mirrorInterval, 1) << level;
  }
  // Levels outside 0..3 take the nearest valid one: -5 gives the numbers of level 0, and 9 those
  // of level 3.
  EXPECT_EQ(RenderQuality::ForLevel(-5).renderScale, RenderQuality::ForLevel(0).renderScale);
  EXPECT_EQ(RenderQuality::ForLevel(9).msaaSamples, RenderQuality::ForLevel(3).msaaSamples);
  EXPECT_FLOAT_EQ(RenderQuality::ForLevel(3).renderScale, 1.0f);
}

TEST(GradeSettingsTest, OffWithoutGradingAndClampedWithIt) {
  const GradeSettings off = GradeSettings::From(nullptr, 1280, 720);
  EXPECT_FALSE(off.on);
  // Even with grading off, the picture's shape is filled in: 1280 / 720 is about 1.778.
  EXPECT_NEAR(off.shape.z, 1280.0f / 720.0f, 1e-6f);

  Engine engine;
  auto& grading = CreateObject("Eye").AddComponent<ColorGrading>();
  grading.vignetteIntensity = 3.0f;  // out of range: the strongest vignette, not a negative picture
  grading.exposure = 1.0f;
  grading.colorFilter = Vec4(1.0f, 0.5f, -2.0f, 1.0f);
  grading.saturation = -1.0f;
  const GradeSettings g = GradeSettings::From(&grading, 0, 0);  // a zero-sized target must not divide by 0
  EXPECT_TRUE(g.on);
  EXPECT_FLOAT_EQ(g.shape.y, 1.0f);
  // Exposure 1 doubles the filter: red 1 x 2 = 2 and green 0.5 x 2 = 1, while the negative blue is
  // held at 0 rather than subtracting light.
  EXPECT_FLOAT_EQ(g.scale.x, 2.0f);
  EXPECT_FLOAT_EQ(g.scale.y, 1.0f);
  EXPECT_FLOAT_EQ(g.scale.z, 0.0f);
  EXPECT_FLOAT_EQ(g.shape.x, 0.0f);
  // A width of 0 counts as 1, so one texel is 1 / 1 of the picture.
  EXPECT_FLOAT_EQ(g.texelSize.x, 1.0f);
}

TEST(PngWriterTest, BottomUpPixelsComeOutUprightAndBadInputIsRefused) {
  // 2 x 3 picture, bottom row first as OpenGL reads it back: bottom red, middle green, top blue.
  const std::vector<uint8_t> rgba = {255, 0,   0, 255, 255, 0, 0,   255, 0, 255, 0,   255,
                                     0,   255, 0, 255, 0,   0, 255, 255, 0, 0,   255, 255};
  // The process id keeps test programs running side by side from writing the same file.
  const std::string path = ::testing::TempDir() + "cabin_png_" + std::to_string(getpid()) + ".png";
  // The final true says that the rows come bottom first, so the writer has to turn them over.
  ASSERT_TRUE(WritePng(path, 2, 3, rgba, true));
  const auto back = Texture::LoadPng(path);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->width, 2);
  ASSERT_EQ(back->height, 3);
  // Texture row 0 is the top of the picture.
  EXPECT_EQ(back->pixels[2], 255);  // top-left is blue
  EXPECT_EQ(back->pixels[0], 0);
  // A row is 2 pixels x 4 bytes = 8 bytes, so the middle row starts at 8 and the bottom one at 16;
  // the added 0 or 1 picks red or green.
  EXPECT_EQ(back->pixels[8 + 1], 255);   // middle row green
  EXPECT_EQ(back->pixels[16 + 0], 255);  // bottom row red
  std::filesystem::remove(path);

  // The refusals below are provoked on purpose, so logging is quiet until they are done.
  SetLogQuiet(true);
  // 3 x 3 pixels would need 36 bytes, and the buffer holds 24.
  EXPECT_FALSE(WritePng(path, 3, 3, rgba, true));  // size does not match the pixels
  EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", 2, 3, rgba, true));
  EXPECT_EQ(Texture::LoadPng("/nonexistent-dir/x.png"), nullptr);
  SetLogQuiet(false);
}

// With an engine but no window there is nothing to read back: the call must return false and also
// leave no file behind.
TEST(DesktopTest, ScreenshotWithoutAWindowIsRefused) {
  Engine engine;
  SetLogQuiet(true);
  EXPECT_FALSE(SaveScreenshot(::testing::TempDir() + "never.png"));
  SetLogQuiet(false);
  EXPECT_FALSE(std::filesystem::exists(::testing::TempDir() + "never.png"));
}

// Scancodes name a key's place on the keyboard, not its letter. The cases take both ends of the
// digit row, where 0 follows 9, and codes 0 and 100, which must come out as no key instead of a
// wrong one.
TEST(KeyMapTest, PhysicalKeysMapByPosition) {
  // SDL scancodes (USB usage ids): A = 4, Z = 29, the digit row 1..9 = 30..38 then 0 = 39, F1 = 58.
  const std::vector<std::pair<int, Key>> cases = {
      {4, Key::A},       {9, Key::F},       {21, Key::R},          {29, Key::Z},     {30, Key::Num1},
      {38, Key::Num9},   {39, Key::Num0},   {58, Key::F1},         {68, Key::F11},   {69, Key::F12},
      {40, Key::Return}, {41, Key::Escape}, {44, Key::Space},      {79, Key::Right}, {80, Key::Left},
      {81, Key::Down},   {82, Key::Up},     {225, Key::LeftShift}, {0, Key::None},   {100, Key::None}};
  for (const auto& [scancode, key] : cases) EXPECT_EQ(KeyFromScancode(scancode), key) << scancode;
}

// Googletest builds a new fixture for each test, so objects never carry over. A test fills the
// world through the helpers, calls Gather, and then reads the lists that the scene made from it.
class RenderSceneTest : public ::testing::Test {
 protected:
  // The render settings are static and outlive a test, so they are reset on both sides: a sun or
  // fog set elsewhere must not leak in, nor this test's out.
  void SetUp() override { RenderSettings::Reset(); }
  void TearDown() override { RenderSettings::Reset(); }

  // Returns the renderer so that a test can spoil one part of it. The mesh and material are shared
  // by all the solids, so drop them from the renderer rather than changing them.
  MeshRenderer& Solid(const std::string& name, const Vec3& at, SceneObject* parent = nullptr) {
    SceneObject& o = CreateObject(name, parent);
    o.transform().SetPosition(at);
    return o.AddComponent<MeshRenderer>(box, paint);
  }
  Light& AddLight(const std::string& name, Light::Type type, const Vec3& at, float range = 10.0f) {
    SceneObject& o = CreateObject(name);
    o.transform().SetPosition(at);
    auto& l = o.AddComponent<Light>();
    l.type = type;
    l.range = range;
    return l;
  }

  // Declared first and therefore destroyed last, after the scene that was gathered from its world.
  Engine engine;
  std::shared_ptr<Mesh> box = MeshBuilder::Box({2, 2, 2});
  std::shared_ptr<Material> paint = Material::Create();
  RenderScene scene;
};

// Of six solids four are each unfit for one reason: a hidden parent, a disabled renderer, no
// material, no mesh. The first and the last remain, in creation order.
TEST_F(RenderSceneTest, GathersOnlyWhatIsActiveAndComplete) {
  Solid("Shown", {0, 0, 10});
  SceneObject& parent = CreateObject("Hidden parent");
  Solid("Under hidden", {0, 0, 0}, &parent);
  parent.SetActive(false);
  Solid("Switched off", {0, 0, 0}).SetEnabled(false);
  Solid("No material", {0, 0, 0}).materials.clear();
  Solid("No mesh", {0, 0, 0}).mesh.reset();
  MeshRenderer& scaled = Solid("Scaled", {5, 0, 0});
  // Stretched along one axis only, yet the sphere takes the full factor: about 1.73 x 3 = 5.2,
  // where the farthest corner is at sqrt(9 + 1 + 1), about 3.3. Too large a sphere is harmless for
  // culling; too small a one would drop visible objects.
  scaled.transform().SetLocalScale({3, 1, 1});

  scene.Gather(engine.world());
  ASSERT_EQ(scene.renderables().size(), 2u);
  EXPECT_EQ(scene.renderables()[0].renderer->gameObject().name(), "Shown");
  EXPECT_NEAR(scene.renderables()[0].center.z, 10.0f, 1e-5f);
  // The bounding sphere grows with the largest scale: half-diagonal sqrt(3) x 3.
  EXPECT_NEAR(scene.renderables()[1].radius, std::sqrt(3.0f) * 3.0f, 1e-4f);
}

TEST_F(RenderSceneTest, CamerasSplitIntoMirrorsAndScreenInDepthOrder) {
  auto& late = CreateObject("Overlay").AddComponent<Camera>();
  late.depth = 5.0f;
  // Created second but with the lowest depth, so it must move ahead of the overlay.
  auto& first = CreateObject("Main").AddComponent<Camera>();
  first.depth = -1.0f;
  auto& tie = CreateObject("Tie").AddComponent<Camera>();
  tie.depth = 5.0f;
  auto& mirror = CreateObject("Mirror").AddComponent<Camera>();
  // A target texture alone makes a camera a mirror: it leaves the screen list, and its aspect
  // follows the texture, 64 / 32 = 2.
  mirror.targetTexture = Texture::Create(64, 32);
  scene.Gather(engine.world());
  ASSERT_EQ(scene.screenCameras().size(), 3u);
  EXPECT_EQ(scene.screenCameras()[0], &first);
  EXPECT_EQ(scene.screenCameras()[1], &late);  // equal depth: creation order
  EXPECT_EQ(scene.screenCameras()[2], &tie);
  ASSERT_EQ(scene.targetCameras().size(), 1u);
  EXPECT_EQ(scene.targetCameras()[0], &mirror);
  EXPECT_NEAR(mirror.aspect(), 2.0f, 1e-6f);
}

TEST_F(RenderSceneTest, SunIsTheChosenLightWhileUsableElseTheFirstDirectional) {
  Light& first = AddLight("First sun", Light::Type::Directional, {0, 0, 0});
  Light& chosen = AddLight("Chosen sun", Light::Type::Directional, {0, 0, 0});
  scene.Gather(engine.world());
  EXPECT_EQ(scene.sun(), &first);
  // The choice counts from the next Gather on, which is why each change below is followed by one.
  RenderSettings::sun = &chosen;
  scene.Gather(engine.world());
  EXPECT_EQ(scene.sun(), &chosen);
  // The setting still names this light, but an inactive one is passed over for the first
  // directional.
  chosen.gameObject().SetActive(false);
  scene.Gather(engine.world());
  EXPECT_EQ(scene.sun(), &first);
  // A destroyed sun leaves an empty reference, not a dangling one.
  chosen.gameObject().SetActive(true);
  Destroy(chosen.gameObject());
  // A frame is run so that the destruction has taken effect before the scene is gathered again.
  engine.RunFrames(1);
  scene.Gather(engine.world());
  EXPECT_EQ(scene.sun(), &first);
  // A point light named as the sun is no sun.
  RenderSettings::sun = &AddLight("Bulb", Light::Type::Point, {0, 0, 0});
  scene.Gather(engine.world());
  EXPECT_EQ(scene.sun(), &first);
}

TEST_F(RenderSceneTest, LightsThatReachAnObjectNearestFirstAtMostFourPointsAndTwoSpots) {
  // Six points at 2 to 7 m, all with range 20, so all reach the object; only the nearest four, at
  // 2 to 5 m, may be kept.
  for (int i = 0; i < 6; ++i)
    AddLight("Point" + std::to_string(i), Light::Type::Point, {0, 0, 2.0f + i}, 20.0f);
  AddLight("Far point", Light::Type::Point, {0, 0, 50}, 5.0f);
  AddLight("Spot near", Light::Type::Spot, {1, 0, 0}, 5.0f);
  AddLight("Spot reaching the edge", Light::Type::Spot, {0, 0, -6}, 5.0f);
  // At 9 m it lies beyond range 5 + radius 2 = 7 and must be left out, like the far point at 50 m.
  AddLight("Spot out of reach", Light::Type::Spot, {0, 0, -9}, 5.0f);
  // Nearest of all at distance 0, so it would take the first place if lights without intensity
  // were counted.
  AddLight("Dark", Light::Type::Point, {0, 0, 0}).intensity = 0.0f;
  scene.Gather(engine.world());
  RenderScene::LightSet set;
  // The object is a sphere of radius 2 at the origin; a light reaches it when its distance is less
  // than its range plus that radius.
  scene.SelectLights({0, 0, 0}, 2.0f, set);
  ASSERT_EQ(set.pointCount, 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(set.points[i]->gameObject().name(), "Point" + std::to_string(i));
  ASSERT_EQ(set.spotCount, 2);
  EXPECT_EQ(set.spots[0]->gameObject().name(), "Spot near");
  EXPECT_EQ(set.spots[1]->gameObject().name(), "Spot reaching the edge");  // 6 m < range 5 + radius 2
}

}  // namespace
