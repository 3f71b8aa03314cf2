// What the garage puts right when a drive hands over to it: the crash screen's sound pause, and the
// interface's proportion on a very wide window.
#include <gtest/gtest.h>

#include "GarageFixture.h"
#include "cabin/Application.h"
#include "cabin/Scene.h"
#include "cabin/Time.h"
#include "cabin/ui/CanvasScaler.h"
#include "cockpit/RadioHudControls.h"
#include "road/ProfileStore.h"
#include "road/SceneContract.h"
#include "road/SwitchHolds.h"
#include "scenes/PlayScene.h"

namespace {

using GarageArrivalTest = GarageFixture;

TEST_F(GarageArrivalTest, ReturningFromTheCrashScreenBringsTheSoundBackUnlessMuted) {
  for (const int mute : {0, 1}) {
    SCOPED_TRACE(mute);
    ProfileStore::SetInt(ProfileKey::Mute, mute);
    ProfileStore::SetString(ProfileKey::LName, SceneName::PlayScene);
    ASSERT_TRUE(engine.world().LoadNow(kPlaySceneIndex));
    Frames(3);
    auto* hud = cabin::Find(ObjectName::Canvas)->GetComponent<RadioHudControls>();
    hud->Crashed();
    ASSERT_TRUE(SwitchHolds::AudioPausedBy(HoldReason::Crash));
    hud->returntomenu();
    // The loading scene may wait up to ten seconds behind an interstitial advert.
    for (int i = 0; i < 12 * 60 && cabin::SceneManager::ActiveSceneName() != SceneName::MainMenu; ++i)
      Frames(1);
    ASSERT_EQ(cabin::SceneManager::ActiveSceneName(), SceneName::MainMenu);
    Frames(2);  // the garage has started
    EXPECT_EQ(cabin::Time::timeScale(), 1.0f);
    EXPECT_FALSE(SwitchHolds::AudioPausedBy(HoldReason::Crash));
    EXPECT_EQ(SwitchHolds::AudioPaused(), mute == 1);
    EXPECT_EQ(SwitchHolds::AudioPausedBy(HoldReason::Mute), mute == 1);
  }
}

TEST_F(GarageArrivalTest, AVeryWideWindowFitsTheGarageToItsHeight) {
  struct Case {
    int width, height;
    float match;  // 0: the canvas follows the width, 1: the height
  };
  const int savedWidth = cabin::Application::screenWidth(), savedHeight = cabin::Application::screenHeight();
  for (const Case c : {Case{1920, 1080, 0.0f}, Case{3840, 1080, 1.0f}}) {
    SCOPED_TRACE(c.width);
    cabin::Application::SetScreenSize(c.width, c.height);
    Open();
    const auto* scaler = cabin::Find(ObjectName::MainCanvas)->GetComponent<cabin::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->matchWidthOrHeight, c.match);
  }
  cabin::Application::SetScreenSize(savedWidth, savedHeight);
}

}  // namespace
