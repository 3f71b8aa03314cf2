// The city banner's backdrop: fade in, hold, fade out, hide, and turning round mid-fade.
#include <gtest/gtest.h>

#include "ambience/SleepwithAlpha.h"
#include "cabin/Engine.h"
#include "cabin/Scene.h"
#include "cabin/ui/RawImage.h"

namespace {

class SleepwithAlphaTest : public ::testing::Test {
 protected:
  SleepwithAlphaTest() {
    cabin::SceneObject& banner = cabin::CreateObject("UnlockedObj");
    backdrop = &banner.AddComponent<cabin::RawImage>();
    fade = &banner.AddComponent<SleepwithAlpha>();
    fade->myelement = *backdrop;
    fade->Active = true;
  }
  cabin::Engine engine;
  cabin::RawImage* backdrop = nullptr;
  SleepwithAlpha* fade = nullptr;
};

TEST_F(SleepwithAlphaTest, FadesInHoldsThenFadesOutAndHidesItsObject) {
  engine.RunFrames(61);  // one second: at 0.8
  EXPECT_FLOAT_EQ(fade->a, 0.8f);
  EXPECT_FLOAT_EQ(backdrop->color.w, 0.8f);
  EXPECT_EQ(backdrop->color.x, 0.0f);
  engine.RunFrames(60 * 2);  // three seconds from the start: still showing
  EXPECT_TRUE(fade->Active);
  engine.RunFrames(8);
  EXPECT_FALSE(fade->Active);
  engine.RunFrames(30);  // the fade out takes 0.8 s
  EXPECT_TRUE(fade->gameObject().activeSelf());
  EXPECT_GT(fade->a, 0.0f);
  engine.RunFrames(20);
  EXPECT_EQ(fade->a, 0.0f);
  EXPECT_FALSE(fade->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(fade->showtimer, 3.0f);
}

TEST_F(SleepwithAlphaTest, ActivatingDuringTheFadeOutTurnsRoundWithoutAJump) {
  engine.RunFrames(60 * 3 + 20);  // fading out
  ASSERT_FALSE(fade->Active);
  const float before = fade->a;
  ASSERT_GT(before, 0.0f);
  ASSERT_LT(before, 0.8f);
  fade->Active = true;
  engine.RunFrames(1);
  EXPECT_NEAR(fade->a, before + 1.0f / 60.0f, 1e-4f);
  EXPECT_TRUE(fade->gameObject().activeSelf());
}

}  // namespace
