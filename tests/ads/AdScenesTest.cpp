// The placements in the real garage and drive: the panels over the garage's starts, the persistent
// banner holder, the pause menu's banner and the reward callback's figures.
#include <gtest/gtest.h>

#include <string>

#include "../menu/GarageFixture.h"
#include "ads/BannerAd.h"
#include "ads/RewardAd.h"
#include "cabin/Scene.h"
#include "cabin/fakes/RecordingAdSdk.h"
#include "cabin/services/PublisherHost.h"
#include "cabin/ui/Text.h"
#include "cockpit/RadioHudControls.h"
#include "menu/Options.h"
#include "road/ProfileStore.h"
#include "scenes/PlayScene.h"

namespace {

// Runs the advert placements inside the garage and drive scenes, with a recording ad SDK standing
// in for a real one. Each of the two fixtures installs the recorder in its constructor, before a
// scene opens, and keeps a raw pointer to it. Tests fire SDK events by hand through
// Last(kind)->events, then compare scene objects, the profile's diamond count and the recorder's
// own figures. Garage tests enter through Open(); drive tests must call Start() first, because it
// fills in banner and hud.
class GarageAdvertsTest : public GarageFixture {
 protected:
  GarageAdvertsTest() {
    auto s = std::make_unique<cabin::RecordingAdSdk>();
    sdk = s.get();
    cabin::Services::SetAdSdk(std::move(s));
  }
  // The tests rely on Find giving null for a panel that is not showing, so a null result counts as
  // hidden.
  static bool Shown(std::string_view name) { return cabin::Find(name) != nullptr; }
  cabin::RecordingAdSdk* sdk = nullptr;
};

TEST_F(GarageAdvertsTest, AFreshProfileSeesBothPanelsAndTheNextStartOnlyThePrivacyNotice) {
  struct Start {
    bool promotion, notice;
  };
  int n = 0;
  // The profile carries over between the three openings: the promotion skips the second and
  // returns on the third, while the notice stays because nothing here confirms it.
  for (const Start s : {Start{true, true}, Start{false, true}, Start{true, true}}) {
    SCOPED_TRACE(++n);
    Open();
    EXPECT_EQ(Shown("TarkoReklam"), s.promotion);
    EXPECT_EQ(Shown("Privacy"), s.notice);
  }
}

TEST_F(GarageAdvertsTest, TheBannerHolderIsSwitchedOnOnceAndOutlivesTheGarage) {
  Open();
  cabin::SceneObject* holder = cabin::Find(ObjectName::AdObj);
  ASSERT_NE(holder, nullptr);
  ASSERT_NE(holder->GetComponent<BannerAd>(), nullptr);
  Frames(1);
  EXPECT_EQ(sdk->initializeCalls, 1);
  EXPECT_EQ(sdk->initializedWith, "cabinroad-app-0001");
  Open();  // back from a drive: the old holder is kept, the new scene's copy stays off
  Frames(1);
  // Comparing pointers shows that the very same object survived, not a new one under the same
  // name.
  EXPECT_EQ(cabin::Find(ObjectName::AdObj), holder);
  EXPECT_EQ(sdk->initializeCalls, 1);
}

TEST_F(GarageAdvertsTest, ARewardInTheGaragePaysADiamondAndTheButtonsFollowTheVideo) {
  MenuEngine& g = Open();
  RewardAd* reward = cabin::Find(ObjectName::MainCanvas)->GetComponent<RewardAd>();
  ASSERT_NE(reward, nullptr);
  cabin::SceneObject* plus = reward->ToggleButtons.Get();
  ASSERT_NE(plus, nullptr);
  EXPECT_FALSE(plus->activeSelf()) << "no video loaded yet";
  sdk->Last("rewarded")->events->loaded();
  EXPECT_TRUE(plus->activeSelf());
  for (const auto& more : reward->AlsoToggled) EXPECT_TRUE(more->activeSelf());
  // A known balance of 4 makes the 5 below prove that exactly one diamond was paid.
  ProfileStore::SetInt(ProfileKey::Dias, 4);
  reward->Reward();
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Dias), 5);
  (void)g;
}

class DriveAdvertsTest : public ::testing::Test {
 protected:
  DriveAdvertsTest() {
    auto s = std::make_unique<cabin::RecordingAdSdk>();
    sdk = s.get();
    cabin::Services::SetAdSdk(std::move(s));
  }
  // The banner holder must exist and have had a frame before the play scene loads, as after a
  // visit to the garage. The HUD can be looked up once the scene is in.
  void Start() {
    // The garage made the holder earlier in the run.
    cabin::SceneObject& holder = cabin::CreateObject(ObjectName::AdObj);
    banner = &holder.AddComponent<BannerAd>();
    engine.RunFrames(1);
    ASSERT_TRUE(engine.world().LoadNow(kPlaySceneIndex));
    engine.RunFrames(12);
    hud = cabin::Find(ObjectName::Canvas)->GetComponent<RadioHudControls>();
  }
  // Declared before engine, so it is constructed earlier and destroyed later.
  DriveSession session;
  cabin::Engine engine{1};
  cabin::RecordingAdSdk* sdk = nullptr;
  BannerAd* banner = nullptr;
  RadioHudControls* hud = nullptr;
};

TEST_F(DriveAdvertsTest, ThePauseMenuBannerComesAndGoesWithTheMenu) {
  Start();
  ASSERT_EQ(cabin::Find(ObjectName::AdObj)->GetComponent<BannerAd>(), banner) << "kept over the load";
  struct Case {
    bool loadsBeforeClose;
  };
  // First the banner loads while the menu is open, then after it has closed.
  for (const Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.loadsBeforeClose);
    hud->pauseToggle();
    const auto ad = sdk->Last("banner");
    ASSERT_TRUE(ad);
    EXPECT_TRUE(banner->requesting);
    if (c.loadsBeforeClose) {
      ad->events->loaded();
      EXPECT_TRUE(banner->HasAd);
    }
    hud->pauseToggle();
    if (!c.loadsBeforeClose) {
      // Closing the menu leaves a pending request alone; it is destroyed when its load arrives,
      // and HasAd stays false.
      EXPECT_FALSE(ad->destroyed);
      ad->events->loaded();  // arrives in the countdown or after it
    }
    EXPECT_TRUE(ad->destroyed);
    EXPECT_FALSE(banner->HasAd);
    EXPECT_FALSE(banner->OnMenu);
    // The next pass needs its first pauseToggle to open the menu again, so the countdown has to be
    // over.
    engine.RunFrames(4 * 60);  // the countdown ends
  }
  EXPECT_EQ(sdk->ads.size(), 3u) << "the rewarded video and one banner per pause";
}

TEST_F(DriveAdvertsTest, TheStationListOfThePauseOptionsTakesTheBannerDown) {
  Start();
  hud->pauseToggle();
  // Without a loaded banner the HasAd check at the end would pass for nothing.
  sdk->Last("banner")->events->loaded();
  ASSERT_TRUE(banner->HasAd);
  cabin::Transform* panel = cabin::Find(ObjectName::Canvas)->transform().FindChild("Options");
  ASSERT_NE(panel, nullptr);
  panel->gameObject().SetActive(true);  // the pause menu's options button
  // Gives the newly activated panel a frame before its Options component is used.
  engine.RunFrames(1);
  Options* options = panel->gameObject().GetComponent<Options>();
  ASSERT_NE(options, nullptr);
  options->ToggleRAdioStations();
  EXPECT_FALSE(banner->HasAd);
  EXPECT_TRUE(sdk->Last("banner")->destroyed);
}

TEST_F(DriveAdvertsTest, ARewardInTheDriveRewritesThePauseMenusDiamondCount) {
  Start();
  // Set before the pause, so the menu opens on a count of 2 and the text "3" must come from the
  // reward.
  ProfileStore::SetInt(ProfileKey::Dias, 2);
  hud->pauseToggle();
  RewardAd* reward = cabin::Find(ObjectName::ADSManager)->GetComponent<RewardAd>();
  ASSERT_NE(reward, nullptr);
  reward->Video(0);
  EXPECT_TRUE(cabin::DeliverHostCallback(ObjectName::ADSManager, Message::Reward));
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Dias), 3);
  EXPECT_EQ(hud->playerDias->text, "3");

  // The player leaves before a second video pays: its callback finds no placement.
  reward->Video(0);
  hud->returntomenu();
  // These frames let the change of scene happen; after it no ADSManager takes the callback and the
  // count stays at 3.
  engine.RunFrames(2);
  EXPECT_FALSE(cabin::DeliverHostCallback(ObjectName::ADSManager, Message::Reward));
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Dias), 3);
}

}  // namespace
