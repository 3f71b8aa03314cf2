// The real drive scene drawn twice in one moment: once with the light of its road, buildings and
// props baked as the scene builds them, once with every object lit afresh. The baked frame must
// look the same (the sun's highlight on matte surfaces is all it may lose), and the baking must
// really be in use. Skips when no OpenGL context can be had.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "cabin/Engine.h"
#include "cabin/World.h"
#include "cabin/render/MeshRenderer.h"
#include "render/OffscreenWindow.h"
#include "render/gl/GlRenderer.h"
#include "scenes/PlayScene.h"
#include "support/DriveSession.h"

namespace {

std::vector<cabin::MeshRenderer*> BakedRenderers(const cabin::World& world) {
  std::vector<cabin::MeshRenderer*> baked;
  for (const auto& object : world.objects())
    for (const auto& component : object->components())
      if (auto* r = dynamic_cast<cabin::MeshRenderer*>(component.get()); r && r->bakedLight)
        baked.push_back(r);
  return baked;
}

TEST(DriveLightTest, BakedRoadAndBuildingsLookAsIfLitAfresh) {
  DriveSession session;
  cabin::Engine engine;
  auto window = rendertest::OffscreenWindow();
  if (!window) GTEST_SKIP() << "no OpenGL 3.3 context, not even offscreen";
  ASSERT_TRUE(engine.world().LoadNow(kPlaySceneIndex));
  EnableAutopilot(true);
  engine.RunFrames(240);  // four seconds down the road, traffic about
  cabin::GlRenderer renderer(window, false);
  ASSERT_TRUE(renderer.ready());

  const std::vector<cabin::MeshRenderer*> baked = BakedRenderers(engine.world());
  ASSERT_GT(baked.size(), 20u) << "the road, its scenery and props are not marked for baking";
  std::vector<uint8_t> bakedFrame, liveFrame;
  int width = 0, height = 0;
  renderer.RenderFrame();
  ASSERT_TRUE(renderer.ReadBackBuffer(bakedFrame, width, height));
  EXPECT_GE(renderer.lightBakes(), 2) << "the baked objects in view were not drawn with their bakes";
  for (cabin::MeshRenderer* r : baked) r->bakedLight = false;
  renderer.RenderFrame();
  ASSERT_TRUE(renderer.ReadBackBuffer(liveFrame, width, height));

  long long total = 0, off = 0;
  const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
  for (size_t p = 0; p < pixels; ++p) {
    int worst = 0;
    for (size_t c = 0; c < 3; ++c)
      worst = std::max(worst, std::abs(bakedFrame[p * 4 + c] - liveFrame[p * 4 + c]));
    total += worst;
    if (worst > 16) ++off;
  }
  const double mean = static_cast<double>(total) / static_cast<double>(pixels);
  const double offShare = static_cast<double>(off) / static_cast<double>(pixels);
  RecordProperty("mean_difference", std::to_string(mean));
  EXPECT_LT(mean, 1.5) << "the baked frame does not look like the live one";
  EXPECT_LT(offShare, 0.01) << "too many pixels of the baked frame are visibly off";
}

}  // namespace
