// City palettes: which entry a city gets, the fade towards it, switching off once there, and short
// palette tables.
#include <gtest/gtest.h>

#include <memory>

#include "ambience/ColorFixer.h"
#include "cabin/Engine.h"
#include "cabin/Scene.h"
#include "cabin/render/Light.h"
#include "cabin/render/Material.h"
#include "cabin/render/RenderSettings.h"
#include "road/RoadEngine.h"

using cabin::Vec4;

namespace {

// Drives the palette fade with five made-up entries for fog, sun and sky thickness. The fixer
// reads the city number from a switched-off RoadEngine, picks an entry, moves the three values
// towards it and disables itself on arrival. Tests use Arrived() to put the scene at some entry,
// set the city, run frames and compare. Because the fixer switches itself off, a further fade
// needs SetEnabled(true). The fog colour lives in the global RenderSettings, which is reset before
// and after each test.
class ColorFixerTest : public ::testing::Test {
 protected:
  ColorFixerTest() {
    cabin::RenderSettings::Reset();
    cabin::SceneObject& roadObject = cabin::CreateObject("RoadEngine");
    road = &roadObject.AddComponent<RoadEngine>();
    road->SetEnabled(false);  // only its city number is read here
    cabin::SceneObject& sunObject = cabin::CreateObject("Sun");
    sun = &sunObject.AddComponent<cabin::Light>();
    sun->type = cabin::Light::Type::Directional;
    sky = cabin::Material::Create(cabin::Material::Shader::Sky);

    cabin::SceneObject& air = cabin::CreateObject("Weather");
    fixer = &air.AddComponent<ColorFixer>();
    fixer->myRoadEngine = road;
    fixer->sun = sun;
    fixer->SKyMat = sky;
    for (int i = 0; i < 5; ++i) Entry(i);
  }
  ~ColorFixerTest() override { cabin::RenderSettings::Reset(); }

  // Neighbouring entries differ in one channel: fog red runs from 0.1 to 0.5, sun green from 0.9
  // down to 0.5, and thickness from 0.5 to 2.5.
  static Vec4 Fog(int i) { return {0.1f * static_cast<float>(i + 1), 0.5f, 0.6f, 1.0f}; }
  static Vec4 Sun(int i) { return {1.0f, 0.9f - 0.1f * static_cast<float>(i), 0.8f, 1.0f}; }
  static float Thickness(int i) { return 0.5f + 0.5f * static_cast<float>(i); }
  void Entry(int i) {
    fixer->FogColor.push_back(Fog(i));
    fixer->SunColor.push_back(Sun(i));
    fixer->skyvalues.push_back(Thickness(i));
  }
  // Puts fog, sun and sky where a finished fade to this entry would leave them.
  void Arrived(int entry) {
    cabin::RenderSettings::fogColor = Fog(entry);
    sun->color = Sun(entry);
    sky->SetFloat("_AtmosphereThickness", Thickness(entry));
  }

  // As a member it is up before the constructor body creates any objects.
  cabin::Engine engine;
  RoadEngine* road = nullptr;
  cabin::Light* sun = nullptr;
  std::shared_ptr<cabin::Material> sky;
  ColorFixer* fixer = nullptr;
};

TEST_F(ColorFixerTest, EachCityFadesToItsEntryInTurnAndThenSwitchesOff) {
  struct Case {
    int city, entry;
  };
  // Cities go round the five entries: 7 gives 2 and 13 gives 3.
  for (const Case c : {Case{0, 0}, Case{5, 0}, Case{7, 2}, Case{4, 4}, Case{13, 3}}) {
    SCOPED_TRACE(c.city);
    road->CityNumber = c.city;
    // A different starting entry keeps all three values off target, so the first frame cannot
    // finish the fade.
    Arrived((c.entry + 1) % 5);  // start from another entry
    fixer->SetEnabled(true);
    engine.RunFrames(1);
    EXPECT_EQ(fixer->ColorVal, c.entry);
    EXPECT_FALSE(fixer->SkyCheck);
    EXPECT_TRUE(fixer->enabled());
    // Thirty seconds is ample: the sky needs at most 2, from 0.5 to 2.5, and the colours close in
    // by ever smaller steps.
    engine.RunFrames(60 * 30);
    EXPECT_FALSE(fixer->enabled());
    EXPECT_TRUE(fixer->fogCheck && fixer->SunCheck && fixer->SkyCheck);
    EXPECT_TRUE(ColorFixer::SameColour(cabin::RenderSettings::fogColor, Fog(c.entry)));
    EXPECT_TRUE(ColorFixer::SameColour(sun->color, Sun(c.entry)));
    // The sky moves by fixed steps and lands on its target exactly, so no tolerance is needed,
    // unlike the colours.
    EXPECT_EQ(sky->GetFloat("_AtmosphereThickness"), Thickness(c.entry));
  }
}

TEST_F(ColorFixerTest, TheSkyMovesOneUnitASecondAndTheColoursBlendByFrameTime) {
  road->CityNumber = 4;  // thickness 2.5
  Arrived(0);            // thickness 0.5
  const Vec4 fogBefore = cabin::RenderSettings::fogColor;
  engine.RunFrames(60);
  EXPECT_NEAR(sky->GetFloat("_AtmosphereThickness"), 1.5f, 1e-3f);
  // One blend step of 1/60 per frame: after the first frame 1/60 of the way, never past the target.
  const Vec4 fog = cabin::RenderSettings::fogColor;
  EXPECT_GT(fog.x, fogBefore.x);
  EXPECT_LT(fog.x, Fog(4).x);
  // The gap shrinks by 59/60 each frame, leaving about 0.365 of it after 60: 0.5 - 0.4 * 0.365 is
  // about 0.354.
  EXPECT_NEAR(fog.x, Fog(4).x + (fogBefore.x - Fog(4).x) * std::pow(1.0f - 1.0f / 60.0f, 60.0f), 1e-3f);
}

TEST_F(ColorFixerTest, AlreadyMatchingSwitchesOffInItsFirstFrame) {
  // City 6 maps to entry 1, where the scene already stands.
  road->CityNumber = 6;
  Arrived(1);
  engine.RunFrames(1);
  EXPECT_FALSE(fixer->enabled());
  EXPECT_TRUE(fixer->fogCheck && fixer->SunCheck && fixer->SkyCheck);
  road->CityNumber = 2;  // once off it stays off
  engine.RunFrames(5);
  EXPECT_TRUE(ColorFixer::SameColour(cabin::RenderSettings::fogColor, Fog(1)));
}

TEST_F(ColorFixerTest, AShortPaletteUsesTheEntriesItHas) {
  fixer->FogColor.resize(3);
  fixer->SunColor.resize(3);
  fixer->skyvalues.resize(3);
  road->CityNumber = 4;  // entry 4 of five, taken round the three there are: entry 1
  Arrived(0);
  engine.RunFrames(60 * 30);
  // ColorVal keeps the entry out of five; the wrap to the shorter table, 4 % 3 = 1, applies only
  // when a value is looked up.
  EXPECT_EQ(fixer->ColorVal, 4);
  EXPECT_FALSE(fixer->enabled());
  EXPECT_TRUE(ColorFixer::SameColour(cabin::RenderSettings::fogColor, Fog(1)));
  EXPECT_EQ(sky->GetFloat("_AtmosphereThickness"), Thickness(1));

  // Nothing at all to reach, and no sky or sun: it has arrived.
  fixer->FogColor.clear();
  fixer->SunColor.clear();
  fixer->skyvalues.clear();
  fixer->SKyMat = nullptr;
  fixer->sun = nullptr;
  // The fade above switched the fixer off, so it has to be woken to meet the empty tables.
  fixer->SetEnabled(true);
  engine.RunFrames(1);
  EXPECT_FALSE(fixer->enabled());
}

}  // namespace
