// The drive's pause menu, resume countdown and crash screen as the drive scene builds them: what the
// player sees and presses, what the clock and the sound do, and what the profile keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cabin/Engine.h"
#include "cabin/Scene.h"
#include "cabin/Time.h"
#include "cabin/ui/Button.h"
#include "cabin/ui/Graphic.h"
#include "cabin/ui/Image.h"
#include "cabin/ui/RawImage.h"
#include "cabin/ui/Text.h"
#include "cockpit/RadioHudControls.h"
#include "road/GetPath.h"
#include "road/ProfileStore.h"
#include "road/RoadEngine.h"
#include "road/SceneContract.h"
#include "road/SwitchHolds.h"
#include "scenes/PlayScene.h"
#include "scoring/PointCollector.h"
#include "support/DriveSession.h"
#include "traffic/AIC.h"
#include "vehicle/PathFollover.h"

using namespace cabin;

namespace {

// Plays through the drive scene's pause menu, countdown and crash screen by calling the HUD's own
// methods and pressing its button, then checks the labels, the time scale, the audio hold and the
// profile. Frames are counted at 60 to the second, and they go on running while the time scale is
// 0; this is how the tests tell real time from game time. The time scale, audio hold and profile
// are global and can outlast a scene, whereas the HUD, road and car pointers belong to one loaded
// scene and must be fetched again after a load.
constexpr int kFps = 60;
// The two tints of the continue button's label and icon: grey when no offer stands, white while it
// can be taken.
const Vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};
const Vec4 kWhite{1.0f};

class HudScreensTest : public ::testing::Test {
 protected:
  // Profile values that the scene should start with must be written before this call. It can be
  // called repeatedly in one test, and each call replaces the three pointers.
  void Start() {
    ASSERT_TRUE(engine.world().LoadNow(kPlaySceneIndex));
    engine.RunFrames(12);  // the traffic is switched on, one car a frame
    hud = Find(ObjectName::Canvas)->GetComponent<RadioHudControls>();
    road = Find(ObjectName::RoadEngine)->GetComponent<RoadEngine>();
    car = FindWithTag(Tag::Player)->GetComponent<PathFollover>();
  }
  // An unset reference yields a text that no expectation matches, so the comparison fails instead
  // of dereferencing null.
  std::string Label(const Ref<Text>& t) const { return t ? t->text : std::string("<none>"); }
  bool Shown(const Ref<SceneObject>& o) const { return o && o->activeSelf(); }
  Vec4 ContinueLabelColour() const {
    return hud->CountinueBut->transform().GetChild(0)->gameObject().GetComponent<Graphic>()->color;
  }
  // The icon is a child of the label, not of the button, hence the two steps down.
  Vec4 ContinueIconColour() const {
    return hud->CountinueBut->transform()
        .GetChild(0)
        ->GetChild(0)
        ->gameObject()
        .GetComponent<Graphic>()
        ->color;
  }
  // The countdown's labels frame by frame until it has gone, and how many frames each was shown.
  std::vector<std::pair<std::string, int>> WatchCountdown() {
    std::vector<std::pair<std::string, int>> shown;
    // The cap of 300 frames keeps a countdown that never ends from hanging the test; a normal one
    // takes about 181.
    for (int frame = 0; frame < 5 * kFps && hud->resuming(); ++frame) {
      engine.RunFrames(1);
      if (!Shown(hud->CountImage)) break;
      const std::string now = Label(hud->ctText);
      // Equal labels in a row are merged into one entry with a count, so sixty frames of "3"
      // become a single pair. A label that came back later would get a second entry and change the
      // size the caller checks.
      if (shown.empty() || shown.back().first != now)
        shown.emplace_back(now, 1);
      else
        ++shown.back().second;
    }
    return shown;
  }
  int CarsOnCurrentSegment() const {
    int n = 0;
    for (int i = 0; i < road->CarLimit; ++i) {
      const AIC* ai = road->TrafficCars[static_cast<size_t>(i)]->GetComponent<AIC>();
      // Cars are matched by the identity of their segment's object, and a car without a segment is
      // not counted.
      if (ai && ai->myRoad && &ai->myRoad->gameObject() == road->CurrentRoad.Get()) ++n;
    }
    return n;
  }

  DriveSession session;
  Engine engine;
  RadioHudControls* hud = nullptr;
  RoadEngine* road = nullptr;
  PathFollover* car = nullptr;
};

TEST_F(HudScreensTest, PauseStopsTheGameAndTheCountdownReadsThreeTwoOneZeroThenResumes) {
  Start();
  const double before = Time::time();
  hud->pauseToggle();
  EXPECT_TRUE(hud->paused());
  // A full second of frames passes, so a clock that still ran would show it clearly in the exact
  // comparison below.
  engine.RunFrames(kFps);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(Time::time(), before) << "the game stands still";
  EXPECT_TRUE(SwitchHolds::AudioPaused());

  // The second toggle closes the menu but does not restart the game itself; it starts the
  // countdown, which does that at its end.
  hud->pauseToggle();
  EXPECT_FALSE(hud->paused());
  EXPECT_TRUE(Shown(hud->CountImage));
  const auto shown = WatchCountdown();
  ASSERT_EQ(shown.size(), 4u);
  const char* digits[] = {"3", "2", "1", "0"};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(shown[i].first, digits[i]);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_NEAR(shown[i].second, kFps, 1) << "each digit about a second of real time";
  EXPECT_EQ(shown[3].second, 1) << "0 only on the last counting frame; the next frame resumes";
  EXPECT_FALSE(Shown(hud->CountImage));
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(SwitchHolds::AudioPaused());
  // The time scale is back at 1, but the clock moves only when a frame runs.
  engine.RunFrames(1);
  EXPECT_GT(Time::time(), before);
}

TEST_F(HudScreensTest, PausingDuringTheCountdownCancelsItAndTheNextResumeStartsAtThree) {
  Start();
  hud->pauseToggle();
  hud->pauseToggle();
  // 70 frames are past the first digit's 60 and well short of the second's end, so the label must
  // read 2.
  engine.RunFrames(kFps + 10);
  EXPECT_EQ(Label(hud->ctText), "2");
  hud->pauseToggle();
  EXPECT_TRUE(hud->paused());
  EXPECT_FALSE(Shown(hud->CountImage));
  EXPECT_FALSE(hud->resuming());
  // The cancelled countdown had about 110 frames to go. These 120 outlast it, so if it were still
  // running it would have restarted the game by now.
  engine.RunFrames(2 * kFps);
  EXPECT_EQ(Time::timeScale(), 0.0f) << "still paused: the cancelled countdown never resumes the game";
  hud->pauseToggle();
  engine.RunFrames(1);
  EXPECT_EQ(Label(hud->ctText), "3");
}

TEST_F(HudScreensTest, PauseMenuFiguresAndTheNextCityLine) {
  Start();
  ProfileStore::SetInt(ProfileKey::Budget, 1234);
  ProfileStore::SetInt(ProfileKey::Dias, 7);
  // No frame runs between these values and WriteStats, so driving cannot change the distance or
  // the points in between.
  road->mydistance = 3.0f;
  road->totalPTS = 300;
  hud->GetComponent<PointCollector>()->totalPoint = 45;
  // The remaining distance is the city's position less the 3 km driven: 15 gives "12" without a
  // decimal part, and 15.5 gives "12.5".
  const struct {
    float cityAt;
    const char* remaining;
  } cases[] = {{15.0f, "12"}, {15.5f, "12.5"}};
  for (const auto& c : cases) {
    // The distance and the city's name share the index CityNumber, so the line checked below pairs
    // the two.
    road->Distances[static_cast<size_t>(road->CityNumber)] = c.cityAt;
    hud->WriteStats();
    EXPECT_EQ(Label(hud->nextcitykm),
              road->Cities[static_cast<size_t>(road->CityNumber)] + " : " + c.remaining + " km");
  }
  EXPECT_EQ(Label(hud->PlayerPoint), "1234 要点");
  EXPECT_EQ(Label(hud->playerDias), "7");
  EXPECT_EQ(Label(hud->drivenkm), "3");
  EXPECT_EQ(Label(hud->earnedPoints), "345") << "the road's points and the pass points";
}

// One diamond balance with what the crash screen should then show; ring is the fill expected at
// the moment of the crash, 1 being a full ring.
struct OfferCase {
  int dias;
  bool offered;
  float ring;
};

TEST_F(HudScreensTest, CrashScreenOffersTheContinueOnlyWithADiamondAndForFiveSeconds) {
  // A negative balance must be refused like zero, yet it still appears on the screen as it is
  // stored.
  const OfferCase cases[] = {{0, false, 0.0f}, {-3, false, 0.0f}, {1, true, 1.0f}, {4, true, 1.0f}};
  for (const OfferCase& c : cases) {
    ProfileStore::SetInt(ProfileKey::Dias, c.dias);
    // A stored drive is planted before each crash, so that its absence afterwards proves that the
    // crash removed it.
    ProfileStore::SetFloat(ProfileKey::drived, 2.0f);
    Start();
    hud->Crashed();
    EXPECT_TRUE(hud->crashScreenShown()) << c.dias;
    EXPECT_FALSE(ProfileStore::HasKey(ProfileKey::drived)) << "no continue of this drive from the garage";
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(SwitchHolds::AudioPaused()) << "the crash screen is quiet";
    EXPECT_EQ(hud->continueOffered(), c.offered) << c.dias;
    EXPECT_EQ(hud->CountImg->fillAmount, c.ring) << c.dias;
    EXPECT_EQ(ContinueLabelColour(), c.offered ? kWhite : kGrey) << c.dias;
    EXPECT_EQ(ContinueIconColour(), c.offered ? kWhite : kGrey) << c.dias;
    EXPECT_EQ(Label(hud->crashTexts[0]), std::to_string(c.dias));
    // The remaining checks follow an offer as it runs out, so they apply only where one was made.
    if (!c.offered) continue;
    // 150 frames are 2.5 of the 5 seconds, which leaves half the ring. The next 156 bring the
    // total to 5.1 s, just past the end.
    engine.RunFrames(static_cast<int>(2.5f * kFps));
    EXPECT_NEAR(hud->CountImg->fillAmount, 0.5f, 0.02f) << "the ring runs down on real time";
    EXPECT_TRUE(hud->continueOffered());
    engine.RunFrames(static_cast<int>(2.6f * kFps));
    EXPECT_EQ(hud->CountImg->fillAmount, 0.0f);
    EXPECT_FALSE(hud->continueOffered()) << "the offer has run out";
    EXPECT_EQ(ContinueLabelColour(), kGrey);
    hud->CountinueBut->Press();
    EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Dias), c.dias) << "a press on the spent offer costs nothing";
    EXPECT_TRUE(hud->crashScreenShown());
  }
}

// A stored mute setting and whether sound should be heard once the countdown is over.
struct ContinueCase {
  int mute;
  bool soundAfter;
};

TEST_F(HudScreensTest, ContinuingPaysOneDiamondKeepsTheDriveAndClearsTheSegment) {
  for (const ContinueCase c : {ContinueCase{0, true}, ContinueCase{1, false}}) {
    ProfileStore::SetInt(ProfileKey::Dias, 2);
    ProfileStore::SetInt(ProfileKey::Mute, c.mute);
    Start();
    // Without a car here at the start, the count of zero after continuing would prove nothing.
    ASSERT_GT(CarsOnCurrentSegment(), 0) << "the traffic starts on the player's segment";
    road->mydistance = 6.0f;
    hud->Crashed();
    // The pause toggle must have no effect while the crash screen is up.
    hud->pauseToggle();
    EXPECT_FALSE(hud->paused()) << "no pause menu over the crash screen";
    // Starting from two diamonds, a single payment leaves 1; if the second press were charged as
    // well, the balance would be 0.
    hud->CountinueBut->Press();
    hud->CountinueBut->Press();  // a second tap lands on a hidden button
    EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Dias), 1);
    EXPECT_FLOAT_EQ(ProfileStore::GetFloat(ProfileKey::drived), 6.0f);
    EXPECT_EQ(CarsOnCurrentSegment(), 0);
    EXPECT_FALSE(hud->crashScreenShown());
    EXPECT_TRUE(hud->resuming());
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the countdown comes first";
    // Run for its effect only: it carries the countdown through to the frame that resumes the
    // game.
    WatchCountdown();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // With mute set, the audio hold stays on although the game is running again.
    EXPECT_EQ(SwitchHolds::AudioPaused(), !c.soundAfter) << "mute " << c.mute;
  }
}

TEST_F(HudScreensTest, RestartKeepsTheSceneNameAndReturnToMenuNamesTheGarage) {
  ProfileStore::SetString(ProfileKey::LName, SceneName::PlayScene);
  ProfileStore::SetFloat(ProfileKey::drived, 4.0f);
  Start();
  hud->pauseToggle();
  hud->Restart();
  // The time scale is restored by the restart itself, before the frame that changes the scene.
  EXPECT_EQ(Time::timeScale(), 1.0f);
  engine.RunFrames(1);
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), SceneName::kLoadingIndex);
  EXPECT_EQ(ProfileStore::GetString(ProfileKey::LName), SceneName::PlayScene);
  EXPECT_TRUE(ProfileStore::HasKey(ProfileKey::drived)) << "a restart from the pause menu keeps the drive";
  // The loading scene needs some frames to hand over to the scene named in the profile; ten is the
  // limit before the assertion below fails.
  for (int i = 0; i < 10 && SceneManager::ActiveSceneName() != SceneName::PlayScene; ++i) engine.RunFrames(1);
  ASSERT_EQ(SceneManager::ActiveSceneName(), SceneName::PlayScene);

  engine.RunFrames(3);
  // The earlier HUD went away with the old scene, so its pointer must be replaced before use.
  hud = Find(ObjectName::Canvas)->GetComponent<RadioHudControls>();
  hud->Crashed();
  hud->returntomenu();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(ProfileStore::GetString(ProfileKey::LName), SceneName::MainMenu);
  // Unlike the restart from the pause menu above, this path went through a crash, which drops the
  // stored drive.
  EXPECT_FALSE(ProfileStore::HasKey(ProfileKey::drived));
  engine.RunFrames(1);
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), SceneName::kLoadingIndex);
}

TEST_F(HudScreensTest, ARestartedDriveArrivesWithTheSoundPausedAndLetsItGo) {
  ProfileStore::SetString(ProfileKey::LName, SceneName::PlayScene);
  Start();
  hud->Crashed();
  hud->Restart();
  engine.RunFrames(1);  // to the loading scene
  for (int i = 0; i < 10 && SceneManager::ActiveSceneName() != SceneName::PlayScene; ++i) engine.RunFrames(1);
  ASSERT_EQ(SceneManager::ActiveSceneName(), SceneName::PlayScene);
  // This is checked as soon as the drive scene is active, before its first frames have had the
  // chance to release the hold.
  EXPECT_TRUE(SwitchHolds::AudioPaused()) << "the crash screen's pause outlives the load";
  engine.RunFrames(2);
  EXPECT_FALSE(SwitchHolds::AudioPaused());
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(HudScreensTest, TheDriveSceneCarriesEveryPartTheHudNeeds) {
  Start();
  ASSERT_NE(road, nullptr);
  ASSERT_NE(car, nullptr);
  SceneObject* cruise = Find(ObjectName::CarCruiseObject);
  ASSERT_NE(cruise, nullptr);
  EXPECT_NE(cruise->GetComponent<RawImage>(), nullptr);
  EXPECT_NE(hud->GetComponent<PointCollector>(), nullptr);
  for (const Ref<SceneObject>* o : {&hud->PauseMenu, &hud->CrashScreen, &hud->CountImage, &hud->DiamondUI})
    EXPECT_TRUE(*o);
  for (const Ref<Text>* t : {&hud->ctText, &hud->PlayerPoint, &hud->playerDias, &hud->nextcitykm,
                             &hud->drivenkm, &hud->earnedPoints})
    EXPECT_TRUE(*t);
  ASSERT_EQ(hud->crashTexts.size(), 4u);
  for (const Ref<Text>& t : hud->crashTexts) EXPECT_TRUE(t);
  ASSERT_TRUE(hud->CountImg);
  // The fill amount changes the picture only for an image of the filled type, so the ring would
  // never appear to run down with another one.
  EXPECT_EQ(hud->CountImg->type, Image::Type::Filled);
  ASSERT_TRUE(hud->CountinueBut);
  ASSERT_GT(hud->CountinueBut->transform().childCount(), 0);
  // The colour helpers of this fixture walk the same path, from button to label to icon.
  EXPECT_GT(hud->CountinueBut->transform().GetChild(0)->childCount(), 0) << "the label carries the diamond";
  ASSERT_NE(hud->seatAnchor(), nullptr);
  EXPECT_EQ(hud->seatAnchor()->transform().GetChild(0)->gameObject().CompareTag(Tag::MainCamera), true)
      << "the camera hangs under the seat anchor";
  EXPECT_FALSE(hud->paused());
  EXPECT_FALSE(hud->crashScreenShown());
}

}  // namespace
