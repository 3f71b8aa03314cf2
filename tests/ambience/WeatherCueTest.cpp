// The drive's weather: a band change brings a whole change of FogChanger (thick fog, skies swapped,
// clear again), started from the colours the city palette left so that nothing jumps.
#include <gtest/gtest.h>

#include <memory>

#include "ambience/FogChanger.h"
#include "ambience/WeatherCue.h"
#include "ambience/waitndisable.h"
#include "cabin/Engine.h"
#include "cabin/Scene.h"
#include "cabin/render/Light.h"
#include "cabin/render/Material.h"
#include "cabin/render/RenderSettings.h"
#include "road/RoadEngine.h"

using cabin::Vec4;

namespace {

class WeatherCueTest : public ::testing::Test {
 protected:
  WeatherCueTest() {
    cabin::RenderSettings::Reset();
    cabin::SceneObject& roadObject = cabin::CreateObject("RoadEngine");
    road = &roadObject.AddComponent<RoadEngine>();
    road->SetEnabled(false);  // its band is set by hand here
    day = cabin::Material::Create(cabin::Material::Shader::Sky);
    dusk = cabin::Material::Create(cabin::Material::Shader::Sky);
    cabin::RenderSettings::skybox = day;
    cabin::SceneObject& sunObject = cabin::CreateObject("Sun");
    sun = &sunObject.AddComponent<cabin::Light>();
    notice = &cabin::CreateObject("FogNotice");
    notice->AddComponent<waitndisable>();
    notice->SetActive(false);

    cabin::SceneObject& air = cabin::CreateObject("Weather");
    fog = &air.AddComponent<FogChanger>();
    fog->Daytime = day;
    fog->Sunset = dusk;
    fog->sun = sun;
    cue = &air.AddComponent<WeatherCue>();
    cue->road = road;
    cue->weather = fog;
    cue->notice = notice;
    engine.RunFrames(2);
  }
  ~WeatherCueTest() override { cabin::RenderSettings::Reset(); }

  // Runs until the cue is clear again; the largest frame-to-frame change of the fog colour.
  float RunCycle(int maxFrames) {
    Vec4 last = cabin::RenderSettings::fogColor;
    float jump = 0.0f;
    for (int i = 0; i < maxFrames && cue->phase() != WeatherCue::Phase::Clear; ++i) {
      engine.RunFrames(1);
      jump = std::max(jump, glm::length(cabin::RenderSettings::fogColor - last));
      last = cabin::RenderSettings::fogColor;
    }
    return jump;
  }

  cabin::Engine engine;
  RoadEngine* road = nullptr;
  std::shared_ptr<cabin::Material> day, dusk;
  cabin::Light* sun = nullptr;
  cabin::SceneObject* notice = nullptr;
  FogChanger* fog = nullptr;
  WeatherCue* cue = nullptr;
};

TEST_F(WeatherCueTest, EachBandChangeTurnsTheDayToSunsetOrBackBehindFog) {
  // What the city palette made of the air after the start.
  const Vec4 palette(0.9f, 0.7f, 0.5f, 1.0f), paletteSun(1.0f, 0.8f, 0.6f, 1.0f);
  cabin::RenderSettings::fogColor = palette;
  sun->color = paletteSun;
  engine.RunFrames(60);
  EXPECT_EQ(cue->phase(), WeatherCue::Phase::Clear);  // no band change yet

  road->roadfloor = 9;  // the avenues begin
  engine.RunFrames(1);
  EXPECT_EQ(cue->phase(), WeatherCue::Phase::Thickening);
  EXPECT_TRUE(notice->activeSelf());
  EXPECT_EQ(fog->daycolor, palette);
  EXPECT_EQ(fog->sunclear, paletteSun);

  bool sawThick = false;
  Vec4 last = cabin::RenderSettings::fogColor;
  float jump = 0.0f;
  for (int i = 0; i < 60 * 30 && cue->phase() != WeatherCue::Phase::Clear; ++i) {
    engine.RunFrames(1);
    sawThick = sawThick || cabin::RenderSettings::fogEndDistance == FogChanger::kThickFogEnd;
    jump = std::max(jump, glm::length(cabin::RenderSettings::fogColor - last));
    last = cabin::RenderSettings::fogColor;
  }
  EXPECT_EQ(cue->phase(), WeatherCue::Phase::Clear);
  EXPECT_TRUE(sawThick);
  EXPECT_LT(jump, 0.01f);  // a fade, never a cut
  EXPECT_EQ(cabin::RenderSettings::skybox, dusk);
  EXPECT_FALSE(fog->sunset);
  EXPECT_FALSE(fog->changing);
  EXPECT_EQ(cabin::RenderSettings::fogEndDistance, FogChanger::kClearFogEnd);
  EXPECT_FALSE(notice->activeSelf());  // the notice hid itself

  road->roadfloor = 16;  // the centre: back to the day
  engine.RunFrames(1);
  EXPECT_LT(RunCycle(60 * 30), 0.01f);
  EXPECT_EQ(cabin::RenderSettings::skybox, day);
  EXPECT_TRUE(fog->sunset);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(cabin::RenderSettings::fogColor[i], palette[i], 1e-5f);
}

TEST_F(WeatherCueTest, AChangeUnderWayIsNotStartedAgain) {
  cue->BeginChange();
  engine.RunFrames(60 * 3);
  const float target = fog->CurrentBlend;
  cue->BeginChange();  // ignored
  road->roadfloor = 9;
  engine.RunFrames(1);
  EXPECT_GE(fog->CurrentBlend, target);
  RunCycle(60 * 30);
  EXPECT_EQ(cue->phase(), WeatherCue::Phase::Clear);
  EXPECT_EQ(cabin::RenderSettings::skybox, dusk);  // one change, not two
}

}  // namespace
