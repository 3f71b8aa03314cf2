// Headlights' opening show and the hazard sweep, on a small fixture car.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cabin/Engine.h"
#include "cabin/Math.h"
#include "cabin/Scene.h"
#include "cabin/Time.h"
#include "cabin/render/MeshRenderer.h"
#include "cockpit/Farlar.h"
#include "cockpit/FlashMain.h"
#include "cockpit/Flashers.h"

using cabin::Vec4;

namespace {

// Checks the headlights' opening show and the hazard lamps on small cars built by hand, advancing
// the engine by a fixed step so that angles and switching times can be predicted. The tests press
// through FlashMain, which passes the action on to the headlights or to the flasher group, and
// then read angles, materials and enabled flags after each frame. Both fixtures connect their
// parts before the first toggle. Yaw is read as a signed angle, so that beams turned in opposite
// directions compare as plus and minus the same value.
float SignedYaw(const cabin::SceneObject& o) {
  return cabin::DeltaAngle(0.0f, o.transform().localEulerAngles().y);
}

class LightsTest : public ::testing::Test {
 protected:
  LightsTest() {
    cabin::SceneObject& car = cabin::CreateObject("Car");
    car.SetActive(false);  // as in a scene build: the headlights start switched off
    for (int i = 0; i < 2; ++i) {
      beams[i] = &cabin::CreateObject("Beam", &car);
      lenses[i] = &cabin::CreateObject("Lens", &car);
    }
    heads = &car.AddComponent<Farlar>();
    heads->Beams = {beams[0], beams[1]};
    heads->Mercekler = {lenses[0], lenses[1]};
    // The two limits fix the length of the show: the beams reach 30 degrees in ten frames of 3,
    // the lenses 15 in five.
    heads->acilmaacisi = 30.0f;
    heads->indirmeacisi = 15.0f;
    heads->Mercek = lens;
    heads->SetEnabled(false);
    lamps = &car.AddComponent<FlashMain>();
    lamps->myheads = heads;
    // The car is activated last, when the beams, lenses, angles and material are all in place.
    car.SetActive(true);
  }
  cabin::Engine engine;
  std::shared_ptr<cabin::Material> lens = cabin::Material::Create();
  cabin::SceneObject* beams[2] = {};
  cabin::SceneObject* lenses[2] = {};
  Farlar* heads = nullptr;
  FlashMain* lamps = nullptr;
};

TEST_F(LightsTest, SwitchingOnPlaysTheShowAtItsRatesThenStops) {
  lamps->ToggleLights();
  EXPECT_TRUE(heads->open);
  EXPECT_TRUE(beams[0]->activeSelf() && beams[1]->activeSelf());
  EXPECT_EQ(lens->color(), Vec4(1, 1, 1, 1));

  // Per frame of 0.1 s: beams out 3 degrees, back 1.5; lenses 3 each way; one stage at a time.
  struct Stage {
    float beamStep, lensStep;
    int frames;
  };
  // The rows with no step are the single frames spent changing from one stage to the next, during
  // which nothing turns. Together the rows make 44 frames; the beams return from 30 degrees in
  // twenty frames of 1.5.
  const Stage stages[] = {{3.0f, 0, 10}, {0, 0, 1}, {-1.5f, 0, 20}, {0, 0, 1},
                          {0, 3.0f, 5},  {0, 0, 1}, {0, -3.0f, 5},  {0, 0, 1}};
  float beam = 0, lensAngle = 0;
  for (const Stage& s : stages)
    for (int f = 0; f < s.frames; ++f) {
      // The component must still be enabled before each listed frame; it switches itself off in
      // the one that follows the table.
      ASSERT_TRUE(heads->enabled());
      engine.Frame(0.1);
      beam += s.beamStep;
      lensAngle += s.lensStep;
      ASSERT_NEAR(heads->beamAngle(), beam, 1e-4f);
      ASSERT_NEAR(heads->lensAngle(), lensAngle, 1e-4f);
      ASSERT_NEAR(SignedYaw(*beams[0]), beam, 1e-3f) << "beam 0 turns outwards by +angle";
      ASSERT_NEAR(SignedYaw(*beams[1]), -beam, 1e-3f) << "beam 1 by -angle";
      ASSERT_NEAR(SignedYaw(*lenses[0]), lensAngle, 1e-3f);
      ASSERT_NEAR(SignedYaw(*lenses[1]), lensAngle, 1e-3f) << "both lenses turn the same way";
    }
  engine.Frame(0.1);
  EXPECT_FALSE(heads->enabled()) << "the show is over";
  EXPECT_TRUE(heads->open);
  EXPECT_TRUE(beams[0]->activeSelf()) << "the beams stay on after the show";
}

TEST_F(LightsTest, APressDuringTheShowDoesNothingAndTheNextOneSwitchesOff) {
  lamps->ToggleLights();
  engine.Frame(0.1);
  lamps->ToggleLights();
  EXPECT_TRUE(heads->open);
  // One frame of the show has already run and about 44 remain, so 100 is ample and merely stops an
  // endless loop.
  for (int i = 0; i < 100 && heads->enabled(); ++i) engine.Frame(0.1);
  ASSERT_FALSE(heads->enabled());
  lamps->ToggleLights();
  EXPECT_FALSE(heads->open);
  EXPECT_FALSE(heads->enabled());
  EXPECT_FALSE(beams[0]->activeSelf() || beams[1]->activeSelf());
  EXPECT_EQ(lens->color(), Vec4(0.5f, 0.5f, 0.5f, 1));
}

// One flasher group of four segments, all starting with the dark material. WaitTimer is the length
// of a phase and SlideTimer the delay from one segment to the next.
class HazardTest : public ::testing::Test {
 protected:
  HazardTest() {
    cabin::SceneObject& car = cabin::CreateObject("Car");
    main = &car.AddComponent<FlashMain>();
    main->WaitTimer = 1.0f;
    cabin::SceneObject& groupObject = cabin::CreateObject("Rear", &car);
    group = &groupObject.AddComponent<Flashers>();
    group->SlideTimer = 0.1f;
    group->OpenMat = on;
    group->CloseMat = off;
    for (int i = 0; i < 4; ++i) {
      auto& segment = cabin::CreateObject("Segment", &groupObject).AddComponent<cabin::MeshRenderer>();
      segment.SetMaterial(off);
      group->FlashObjects.push_back(&segment);
    }
    main->myflashers.push_back(group);
  }
  // Lit means holding the very same material object as "on", compared by pointer, not by colour.
  bool Lit(int i) const { return group->FlashObjects[static_cast<size_t>(i)]->material() == on.get(); }
  cabin::Engine engine;
  std::shared_ptr<cabin::Material> on = cabin::Material::Create();
  std::shared_ptr<cabin::Material> off = cabin::Material::Create();
  FlashMain* main = nullptr;
  Flashers* group = nullptr;
};

TEST_F(HazardTest, ALitPhaseSweepsTheSegmentsAndTheGroupGoesDarkAfterOneSecond) {
  constexpr double dt = 0.01;
  main->ToggleFlashes();
  engine.Frame(dt);
  ASSERT_TRUE(main->lighting()) << "the first phase starts on the first frame";
  const double start = cabin::Time::time();
  // Minus one marks an event not seen yet, so only the first time each segment lights is recorded.
  double litAt[4] = {-1, -1, -1, -1};
  double darkAt = -1;
  // 1.2 s takes in the whole lit phase and the start of the dark one, but ends well before the
  // next phase.
  while (cabin::Time::time() - start < 1.2) {
    engine.Frame(dt);
    for (int i = 0; i < 4; ++i)
      if (litAt[i] < 0 && Lit(i)) litAt[i] = cabin::Time::time() - start;
    if (darkAt < 0 && !main->lighting()) darkAt = cabin::Time::time() - start;
  }
  // Segment 0 lights after one delay, not at once, so the expected times are 0.1, 0.2, 0.3 and 0.4
  // s, each within a frame.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(litAt[i], 0.1 * (i + 1), dt + 1e-6) << "segment " << i;
  // The phase timer is looked at once a frame, so the dark phase may begin a frame late.
  EXPECT_NEAR(darkAt, 1.0 + dt, dt + 1e-6);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Lit(i));
}

TEST_F(HazardTest, SwitchingOffDarkensAtOnceAndKeepsThePhaseTimer) {
  main->ToggleFlashes();
  // The phase starts on the first of these frames, so 0.39 s of it have passed: the third segment
  // is due at 0.3 s, while the fourth is too close to its time to be asserted.
  for (int i = 0; i < 40; ++i) engine.Frame(0.01);
  ASSERT_TRUE(Lit(2));
  const float left = main->phaseLeft();
  main->ToggleFlashes();
  EXPECT_FALSE(main->Work);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Lit(i)) << i;
  // The comparison is exact, because switching off must neither reset the remaining time nor use
  // any of it up.
  EXPECT_EQ(main->phaseLeft(), left);
  engine.Frame(0.01);
  EXPECT_EQ(main->phaseLeft(), left) << "an idle controller counts nothing down";
}

}  // namespace
