// Random sizes of scenery: the range by distance from the origin, and that sizing scenery leaves the
// game's own random sequence alone (so seeded drives repeat with or without it).
#include <gtest/gtest.h>

#include <vector>

#include "ambience/RandomScale.h"
#include "cabin/Engine.h"
#include "cabin/Random.h"
#include "cabin/Scene.h"

namespace {

TEST(RandomScaleTest, ObjectsNearTheOriginGrowLess) {
  struct Case {
    float distance, low, high;
  };
  for (const Case c : {Case{750.0f, 1.0f, 2.5f}, Case{1500.0f, 1.0f, 10.0f}, Case{4000.0f, 1.0f, 10.0f},
                       Case{1200.0f, 1.0f, 4.0f}}) {
    SCOPED_TRACE(c.distance);
    cabin::Engine engine;
    std::vector<RandomScale*> pieces;
    for (int i = 0; i < 200; ++i) {
      cabin::SceneObject& o = cabin::CreateObject("Hill");
      const float a = static_cast<float>(i) * 0.7f;  // all round the origin, at the same distance
      o.transform().SetPosition({std::cos(a) * c.distance, 0.0f, std::sin(a) * c.distance});
      pieces.push_back(&o.AddComponent<RandomScale>());
    }
    engine.RunFrames(1);
    float smallest = 1e9f, largest = 0.0f;
    for (const RandomScale* p : pieces) {
      EXPECT_NEAR(p->cDistance, c.distance, c.distance * 1e-5f);
      EXPECT_GE(p->rScale, c.low);
      EXPECT_LE(p->rScale, c.high);
      EXPECT_EQ(p->transform().localScale(), cabin::Vec3(p->rScale));
      smallest = std::min(smallest, p->rScale);
      largest = std::max(largest, p->rScale);
    }
    // Spread over the whole range, not stuck at one end.
    EXPECT_LT(smallest, c.low + (c.high - c.low) * 0.1f);
    EXPECT_GT(largest, c.high - (c.high - c.low) * 0.1f);
  }
}

TEST(RandomScaleTest, SizingSceneryLeavesTheGameSequenceAsItWas) {
  std::vector<float> plain, withScenery;
  for (const bool scenery : {false, true}) {
    cabin::Engine engine(42);
    if (scenery)
      for (int i = 0; i < 20; ++i) {
        cabin::SceneObject& o = cabin::CreateObject("Tree");
        o.transform().SetPosition({2000.0f, 0.0f, static_cast<float>(i)});
        o.AddComponent<RandomScale>();
      }
    engine.RunFrames(1);
    std::vector<float>& out = scenery ? withScenery : plain;
    for (int i = 0; i < 8; ++i) out.push_back(cabin::Random::value());
  }
  EXPECT_EQ(plain, withScenery);
}

}  // namespace
