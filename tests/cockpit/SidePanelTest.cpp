// The drive's side panel as the drive scene builds it: its three forms and the auto-hide, the radio
// strip, cruise control and its three ways off, seat mode and the seat's reach, and the lighting by
// quality. The radio plays through fake players, so nothing here goes to the network.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cabin/Engine.h"
#include "cabin/Physics.h"
#include "cabin/Scene.h"
#include "cabin/Time.h"
#include "cabin/fakes/FakeRadioPlayer.h"
#include "cabin/render/Camera.h"
#include "cabin/render/ColorGrading.h"
#include "cabin/render/RenderSettings.h"
#include "cabin/services/RadioPlayers.h"
#include "cabin/ui/Image.h"
#include "cabin/ui/RawImage.h"
#include "cabin/ui/RectTransform.h"
#include "cockpit/HudButtonRotator.h"
#include "cockpit/RadioHudControls.h"
#include "radio/HudnRadio.h"
#include "road/ProfileStore.h"
#include "road/SceneContract.h"
#include "road/SwitchHolds.h"
#include "scenes/PlayScene.h"
#include "scenes/ui/UiStyle.h"
#include "support/DriveSession.h"
#include "vehicle/MobileInputs.h"
#include "vehicle/PathFollover.h"

using namespace cabin;

namespace {

// Loads the real play scene and works its side panel through the same calls the buttons make, then
// checks the panel, the car, the clock and the lighting. Time is counted in frames, 60 to the
// second, so waiting means running frames. The fixture installs the fake radio first, stores the
// chosen stations, loads the scene and only then looks up the objects the tests use. The three
// Expect helpers describe the settled forms, so they belong after enough frames for the animations
// to finish.
constexpr int kFps = 60;

class SidePanelTest : public ::testing::Test {
 protected:
  SidePanelTest() {
    // Installed in the constructor, before SetUp loads the scene, so that players made during
    // loading are already fakes.
    RadioPlayers::SetFactory([](const RadioStationSpec& spec, AudioSource&) {
      auto player = std::make_unique<FakeRadioPlayer>();
      player->name = spec.name;
      return player;
    });
  }
  // The factory is shared by the whole process; clearing it keeps the fakes out of later tests.
  ~SidePanelTest() override { RadioPlayers::SetFactory({}); }

  void SetUp() override { Start(); }
  void Start(int stations = 3) {
    // Stored before the scene loads, so whatever reads the choices while it starts sees them. With
    // 0 stations nothing is written.
    for (int n = 0; n < stations; ++n) ProfileStore::SetInt(ProfileStore::RadioKey(n), 1);
    ASSERT_TRUE(engine.world().LoadNow(kPlaySceneIndex));
    engine.RunFrames(3);
    canvas = Find(ObjectName::Canvas);
    hud = canvas->GetComponent<RadioHudControls>();
    car = FindWithTag(Tag::Player)->GetComponent<PathFollover>();
    background = &canvas->transform().FindChild("SidePanel")->gameObject();
  }

  Vec2 PanelSize() const {
    const Rect r = RectTransform::Of(*background).rect();
    return {r.width, r.height};
  }
  float ArrowAngle() const { return hud->ToggleButton->transform().localEulerAngles().z; }
  // An empty reference counts as not shown. activeSelf reads the object's own flag, so a hidden
  // parent makes no difference here.
  bool Shown(const Ref<SceneObject>& o) const { return o && o->activeSelf(); }
  bool StationButtonsShown() const {
    return hud->SlidingButtons && hud->SlidingButtons->gameObject().activeSelf();
  }
  float Gauge() const { return hud->HudTimerUI->fillAmount; }
  bool RadioPlaying() const { return hud->myRadioController->RadioOpen; }

  // The panel's three forms, as the player sees them once the animations have run.
  void ExpectClosed() {
    // Sizes are compared exactly because the size animators finish by snapping to their target.
    // The forms are 104 x 67 closed, 341 x 281 open and 341 x 67 as a strip, with the arrow at 0,
    // 180 and 90 degrees.
    EXPECT_FALSE(hud->open);
    EXPECT_FALSE(Shown(hud->ToggleItems));
    EXPECT_FALSE(Shown(hud->ToggleSleepers));
    EXPECT_EQ(PanelSize(), Vec2(104.0f, 67.0f));
    EXPECT_NEAR(ArrowAngle(), 0.0f, 1e-3f);
  }
  void ExpectOpen() {
    EXPECT_TRUE(hud->open);
    EXPECT_FALSE(hud->Sleep);
    EXPECT_TRUE(Shown(hud->ToggleItems));
    EXPECT_TRUE(Shown(hud->ToggleSleepers));
    EXPECT_EQ(PanelSize(), Vec2(341.0f, 281.0f));
    EXPECT_NEAR(ArrowAngle(), 180.0f, 1e-3f);
  }
  void ExpectStrip() {
    EXPECT_TRUE(hud->open);
    EXPECT_TRUE(hud->Sleep);
    EXPECT_TRUE(Shown(hud->ToggleItems));
    EXPECT_FALSE(Shown(hud->ToggleSleepers));
    EXPECT_TRUE(StationButtonsShown());
    EXPECT_EQ(PanelSize(), Vec2(341.0f, 67.0f));
    EXPECT_NEAR(ArrowAngle(), 90.0f, 1e-3f);
  }

  // Declared before the engine, so the session is built first and outlives the engine and its
  // scene.
  DriveSession session;
  Engine engine{2};
  SceneObject* canvas = nullptr;
  SceneObject* background = nullptr;
  RadioHudControls* hud = nullptr;
  PathFollover* car = nullptr;
};

TEST_F(SidePanelTest, StartsClosedAndOpensWithAFreshTimer) {
  ExpectClosed();
  EXPECT_EQ(hud->Timer, 0.0f);
  hud->Toggle();
  EXPECT_EQ(hud->Timer, 10.0f);
  // One second is ample: the slowest animation, the arrow's half turn at 500 degrees a second,
  // takes 0.36 s.
  engine.RunFrames(kFps);
  ExpectOpen();
}

TEST_F(SidePanelTest, TheGaugeReadsTheTimeLeftLessAFifthOfASecond) {
  hud->Toggle();
  struct Reading {
    int frames;  // after opening
    float gauge;
  };
  // The gauge is (time left - 0.2) / 10, held at 0 from below. After 300 frames 5 s are left,
  // giving 4.8 / 10 = 0.48; after 588 frames 0.2 s are left, giving 0; after 594 the result would
  // be negative and still reads 0.
  const Reading readings[] = {
      {1, (10.0f - 1.0f / kFps - 0.2f) / 10.0f}, {300, 0.48f}, {588, 0.0f}, {594, 0.0f}};
  int ran = 0;
  for (const Reading& r : readings) {
    // The table counts frames from the opening, so only the difference to the previous row is run:
    // 1, 299, 288 and 6.
    engine.RunFrames(r.frames - ran);
    ran = r.frames;
    EXPECT_NEAR(Gauge(), r.gauge, 1e-3f) << r.frames;
  }
  EXPECT_TRUE(hud->open) << "the gauge is empty a fifth of a second before the panel folds";
  EXPECT_GT(hud->Timer, 0.0f);
}

TEST_F(SidePanelTest, LeftAloneItClosesWithTheRadioOffAndFoldsToTheRadioStripWithItOn) {
  hud->Toggle();
  // Ten seconds for the timer to run out and one more for the closing animation.
  engine.RunFrames(10 * kFps + kFps);
  ExpectClosed();
  EXPECT_EQ(Gauge(), 0.0f);

  hud->RadioToggle();
  ASSERT_TRUE(RadioPlaying());
  EXPECT_EQ(hud->RadioIcon->color, UiStyle::kIconOn);
  hud->Toggle();
  engine.RunFrames(10 * kFps + kFps);
  ExpectStrip();
  engine.RunFrames(20 * kFps);
  ExpectStrip();  // and it stays so until toggled

  // On the strip the toggle opens the whole panel again, with a fresh timer.
  hud->Toggle();
  EXPECT_EQ(hud->Timer, 10.0f);
  engine.RunFrames(kFps);
  ExpectOpen();
}

TEST_F(SidePanelTest, TheToggleOnTheOpenPanelFoldsItWhileTheRadioPlaysElseClosesItAndLeavesSeatMode) {
  hud->RadioToggle();
  hud->Toggle();
  engine.RunFrames(kFps);
  hud->Toggle();
  engine.RunFrames(kFps);
  ExpectStrip();

  hud->RadioToggle();
  EXPECT_FALSE(RadioPlaying());
  EXPECT_EQ(hud->RadioIcon->color, UiStyle::kIconOff);
  EXPECT_FALSE(StationButtonsShown());
  // With the radio switched off on the strip, the next press still opens the whole panel.
  hud->Toggle();
  engine.RunFrames(kFps);
  ExpectOpen();
  hud->SeatModeToggle();
  ASSERT_TRUE(SwitchHolds::TimeFrozenBy(HoldReason::Seat));
  hud->Toggle();
  engine.RunFrames(kFps);  // the animators run on real time while the game stands still
  ExpectClosed();
  EXPECT_FALSE(SwitchHolds::TimeFrozenBy(HoldReason::Seat));
  EXPECT_FALSE(Shown(hud->SeatHud));
}

class NoStationTest : public SidePanelTest {
 protected:
  // Replaces the base SetUp, so the scene is loaded once, without the three default stations.
  void SetUp() override { Start(0); }
};

TEST_F(NoStationTest, TheRadioButtonStaysOffWhenNoStationIsChosen) {
  hud->RadioToggle();
  EXPECT_FALSE(RadioPlaying());
  EXPECT_EQ(hud->RadioIcon->color, UiStyle::kIconOff);
  EXPECT_FALSE(StationButtonsShown());
}

enum class CruiseOff { Brake, RoadEdge, Crash };

// Each way off gets its own fixture, and so a freshly loaded scene with cruise control not yet
// set.
class CruiseTest : public SidePanelTest, public ::testing::WithParamInterface<CruiseOff> {};

TEST_P(CruiseTest, CruiseControlHoldsTheSpeedUntilTheBrakeTheRoadEdgeOrACrash) {
  car->Speed = 80.0f;
  hud->CruiseControl();
  // Cruise control works by raising the car's minimum speed to its current speed; switching it off
  // puts the minimum back to 10.
  EXPECT_EQ(car->MinSpeed, 80.0f);
  ASSERT_TRUE(hud->CruiseCarIcon);
  EXPECT_TRUE(hud->CruiseCarIcon->enabled());
  EXPECT_EQ(hud->CruiseMenuIcon->color, UiStyle::kIconOn);
  engine.RunFrames(kFps);
  EXPECT_NEAR(car->Speed, 80.0f, 0.5f) << "held without gas";
  switch (GetParam()) {
    case CruiseOff::Brake:
      canvas->GetComponent<MobileInputs>()->BrakePressed();
      break;
    case CruiseOff::RoadEdge:
      // A shift of eight units to the car's own right, whichever way the road runs there.
      car->transform().Translate(car->transform().right() * 8.0f);
      break;
    case CruiseOff::Crash: {
      SceneObject& wreck = CreateObject("Wreck");
      wreck.SetTag(Tag::AccidentZone);
      // Placed right on the car, so the three-unit box overlaps it at once.
      wreck.transform().SetPosition(car->transform().position());
      wreck.AddComponent<BoxCollider>().size = Vec3(3.0f);
      break;
    }
  }
  // The shifted car and the wreck are only put in place above; the car needs frames to notice
  // them.
  engine.RunFrames(3);
  EXPECT_EQ(car->MinSpeed, 10.0f);
  EXPECT_FALSE(hud->CruiseCarIcon->enabled());
  EXPECT_EQ(hud->CruiseMenuIcon->color, UiStyle::kIconOff);
}

INSTANTIATE_TEST_SUITE_P(WaysOff, CruiseTest,
                         ::testing::Values(CruiseOff::Brake, CruiseOff::RoadEdge, CruiseOff::Crash),
                         [](const auto& info) {
                           // Test names must be unique within the suite. Any value not listed ends
                           // up as Crash, so a new way off needs its own branch here.
                           return std::string(info.param == CruiseOff::Brake      ? "Brake"
                                              : info.param == CruiseOff::RoadEdge ? "RoadEdge"
                                                                                  : "Crash");
                         });

TEST_F(SidePanelTest, SeatModeFreezesTheGameAndTheSeatStopsAtItsReach) {
  hud->Toggle();
  hud->SeatModeToggle();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(SwitchHolds::AudioPausedBy(HoldReason::Seat));
  EXPECT_TRUE(Shown(hud->SeatHud));
  EXPECT_EQ(hud->seatImage->color, UiStyle::kIconOn);
  SceneObject* anchor = hud->seatAnchor();
  ASSERT_NE(anchor, nullptr);

  // Up for a second and a half: 0.05 is as high as it goes (it gets there after one second).
  hud->MoveSeat(2);
  engine.RunFrames(kFps / 2);
  EXPECT_NEAR(anchor->transform().localPosition().y, 0.025f, 1e-4f);
  engine.RunFrames(kFps);
  hud->ReleaseSeat();
  EXPECT_EQ(anchor->transform().localPosition(), Vec3(0.0f, 0.05f, 0.0f));
  hud->MoveSeat(-1);
  engine.RunFrames(kFps / 2);
  hud->ReleaseSeat();
  engine.RunFrames(kFps);
  EXPECT_NEAR(anchor->transform().localPosition().z, -0.025f, 1e-4f) << "only while an arrow is held";
  EXPECT_TRUE(hud->open) << "the auto-hide stands still with the game";

  hud->SeatModeToggle();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(SwitchHolds::AudioPausedBy(HoldReason::Seat));
  EXPECT_FALSE(Shown(hud->SeatHud));
  EXPECT_EQ(hud->seatImage->color, UiStyle::kIconOff);
}

TEST_F(SidePanelTest, ResumingFromThePauseLeavesSeatModeAndTheGameRunsAfterTheCountdown) {
  hud->SeatModeToggle();
  hud->pauseToggle();
  // The first press pauses and this one resumes, which also ends seat mode.
  hud->pauseToggle();
  EXPECT_FALSE(Shown(hud->SeatHud));
  EXPECT_EQ(hud->seatImage->color, UiStyle::kIconOff);
  EXPECT_EQ(Time::timeScale(), 0.0f) << "the countdown holds the game";
  // 185 frames, three seconds and a little over. The countdown must follow real time, as the time
  // scale is 0 until it ends.
  engine.RunFrames(3 * kFps + 5);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(SwitchHolds::AudioPaused());
  // If the mode still counted as on, this press would turn it off and leave the time scale at 1.
  hud->SeatModeToggle();  // seat mode works again from off
  EXPECT_EQ(Time::timeScale(), 0.0f);
  hud->SeatModeToggle();
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(SidePanelTest, TheHighQualityHasColourGradingAndItsOwnAmbientLight) {
  ColorGrading* grading = Camera::main()->GetComponent<ColorGrading>();
  ASSERT_NE(grading, nullptr);
  // High quality comes first, so the lower ones have to switch the grading off again and not
  // merely leave it off.
  for (int quality : {2, 0, 1}) {
    SCOPED_TRACE(quality);
    ProfileStore::SetInt(ProfileKey::Qual, quality);
    // The stored value alone changes nothing the test looks at until this call applies it.
    hud->QualitySey();
    const Vec4 ambient = quality == 2 ? hud->efectColor : hud->NonEfectColor;
    EXPECT_EQ(grading->enabled(), quality == 2);
    EXPECT_EQ(RenderSettings::ambientSkyColor, ambient);
    EXPECT_EQ(RenderSettings::ambientEquatorColor, ambient);
    EXPECT_EQ(RenderSettings::ambientGroundColor, ambient);
  }
  // With equal colours the ambient checks above could not tell the qualities apart.
  EXPECT_NE(hud->efectColor, hud->NonEfectColor);
}

}  // namespace
