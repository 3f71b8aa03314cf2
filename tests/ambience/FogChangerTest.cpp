// The weather cycle: the clear day at start, stepping the target density, the fog's reach, and a
// whole cycle from the clear day through the sunset and back, with the skies swapped in thick fog.
#include <gtest/gtest.h>

#include <memory>

#include "ambience/FogChanger.h"
#include "cabin/Engine.h"
#include "cabin/Scene.h"
#include "cabin/render/Light.h"
#include "cabin/render/Material.h"
#include "cabin/render/RenderSettings.h"

using cabin::Vec4;

namespace {

void ExpectColour(const Vec4& actual, const Vec4& expected) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-6f) << "channel " << i;
}

class FogChangerTest : public ::testing::Test {
 protected:
  FogChangerTest() {
    cabin::RenderSettings::Reset();
    day = cabin::Material::Create(cabin::Material::Shader::Sky);
    dusk = cabin::Material::Create(cabin::Material::Shader::Sky);
    day->SetFloat("_Blend", 0.4f);
    dusk->SetFloat("_Blend", 0.7f);
    cabin::RenderSettings::skybox = day;
    cabin::RenderSettings::fogEndDistance = 900.0f;
    cabin::SceneObject& sunObject = cabin::CreateObject("Sun");
    sun = &sunObject.AddComponent<cabin::Light>();
    cabin::SceneObject& air = cabin::CreateObject("Weather");
    fog = &air.AddComponent<FogChanger>();
    fog->Daytime = day;
    fog->Sunset = dusk;
    fog->sun = sun;
    fog->daycolor = {0.7f, 0.8f, 0.9f, 1};
    fog->sunsetcolor = {0.9f, 0.6f, 0.4f, 1};
    fog->FogColor = {0.8f, 0.8f, 0.8f, 1};
    fog->sunclear = {1, 1, 1, 1};
    fog->sunsunset = {1, 0.5f, 0.2f, 1};
    engine.RunFrames(1);  // its start
  }
  ~FogChangerTest() override { cabin::RenderSettings::Reset(); }

  // Steps the fog n times, a second apart, and lets it settle.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) {
      fog->FogPosiibilty();
      engine.RunFrames(60);
    }
    engine.RunFrames(60 * 6);
  }

  cabin::Engine engine;
  std::shared_ptr<cabin::Material> day, dusk;
  cabin::Light* sun = nullptr;
  FogChanger* fog = nullptr;
};

TEST_F(FogChangerTest, StartsOnAClearDayAndSleeps) {
  EXPECT_EQ(day->GetFloat("_Blend"), 0.0f);
  EXPECT_EQ(dusk->GetFloat("_Blend"), 0.0f);
  EXPECT_EQ(cabin::RenderSettings::fogColor, fog->daycolor);
  EXPECT_EQ(cabin::RenderSettings::fogEndDistance, 350.0f);
  EXPECT_TRUE(fog->sunset);
  EXPECT_FALSE(fog->enabled());
}

TEST_F(FogChangerTest, StepsMoveTheTargetOnlyWhileChangingAndStopAtTheEnds) {
  fog->FogPosiibilty();  // not changing: it only wakes
  EXPECT_EQ(fog->CurrentBlend, 0.0f);
  EXPECT_TRUE(fog->enabled());
  engine.RunFrames(1);
  EXPECT_FALSE(fog->enabled());  // nothing to do: back to sleep

  fog->changing = true;
  fog->fogging = true;
  const float expected[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f};
  for (const float target : expected) {
    fog->FogPosiibilty();
    EXPECT_NEAR(fog->CurrentBlend, target, 1e-6f);
  }
  EXPECT_EQ(fog->CurrentBlend, 1.0f);
  // Five steps down land on 0 exactly (0.2 is not exact in floats), or a clearing would never end.
  fog->fogging = false;
  for (int i = 0; i < 5; ++i) fog->FogPosiibilty();
  EXPECT_EQ(fog->CurrentBlend, 0.0f);
  fog->FogPosiibilty();
  EXPECT_EQ(fog->CurrentBlend, 0.0f);
}

TEST_F(FogChangerTest, DensityTakesFiveSecondsAndPullsTheFogInTo50Metres) {
  fog->changing = true;
  fog->fogging = true;
  for (int i = 0; i < 5; ++i) fog->FogPosiibilty();
  engine.RunFrames(150);  // 2.5 s at 0.2 per second
  EXPECT_NEAR(fog->lerpingFloat, 0.5f, 1e-4f);
  EXPECT_NEAR(cabin::RenderSettings::fogEndDistance, 200.0f, 0.05f);
  EXPECT_NEAR(day->GetFloat("_Blend"), 0.5f, 1e-4f);
  engine.RunFrames(151);
  EXPECT_EQ(fog->lerpingFloat, 1.0f);
  EXPECT_EQ(cabin::RenderSettings::fogEndDistance, 50.0f);
  EXPECT_FALSE(fog->enabled());
}

TEST_F(FogChangerTest, AWholeCycleSwapsTheSkiesInThickFog) {
  struct Leg {
    bool fogging;
    std::shared_ptr<cabin::Material>* sky;  // skybox at the end
    bool changing, sunset;
    Vec4 fogColour, sunColour;
  };
  const Vec4 thick = fog->FogColor;
  const Leg legs[] = {
      {true, &dusk, true, true, thick, {0, 0, 0, 0}},                  // the day fogs up
      {false, &dusk, false, false, fog->sunsetcolor, fog->sunsunset},  // the sunset clears
      {true, &day, true, false, thick, fog->sunclear},                 // the sunset fogs up
      {false, &day, false, true, fog->daycolor, fog->sunclear},        // the day clears
  };
  sun->color = {0.3f, 0.3f, 0.3f, 1};  // the day side leaves the sun alone
  int leg = 0;
  for (const Leg& l : legs) {
    SCOPED_TRACE(leg++);
    fog->changing = true;
    fog->fogging = l.fogging;
    Steps(5);
    EXPECT_EQ(cabin::RenderSettings::skybox, *l.sky);
    EXPECT_EQ(fog->changing, l.changing);
    EXPECT_EQ(fog->sunset, l.sunset);
    EXPECT_FALSE(fog->fogging);
    ExpectColour(cabin::RenderSettings::fogColor, l.fogColour);
    if (l.sunColour.w > 0.0f) ExpectColour(sun->color, l.sunColour);
    EXPECT_FALSE(fog->enabled());
  }
  ExpectColour(sun->color, fog->sunclear);
  EXPECT_EQ(day->GetFloat("_Blend"), 0.0f);
  EXPECT_EQ(dusk->GetFloat("_Blend"), 1.0f);  // left fogged while unused; the next change starts it at 1
  EXPECT_EQ(cabin::RenderSettings::fogEndDistance, 350.0f);
}

TEST_F(FogChangerTest, TheClearingDaySkyFollowsTheTargetNotTheDensity) {
  fog->changing = true;
  fog->fogging = false;
  fog->sunset = false;
  fog->CurrentBlend = 0.6f;
  fog->lerpingFloat = 0.6f;
  fog->FogPosiibilty();  // target 0.4, density still 0.6
  engine.RunFrames(1);
  EXPECT_NEAR(day->GetFloat("_Blend"), 0.4f, 1e-6f);
  EXPECT_GT(fog->lerpingFloat, 0.59f);
}

}  // namespace
