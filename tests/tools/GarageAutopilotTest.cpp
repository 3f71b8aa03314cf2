// The autopilot gets from the garage into a drive through the garage's own buttons.
#include <gtest/gtest.h>

#include "cabin/Engine.h"
#include "cabin/Scene.h"
#include "cabin/services/LocalGameServices.h"
#include "road/ProfileStore.h"
#include "road/SceneContract.h"
#include "scenes/menu/MainMenuScene.h"
#include "scoring/GameServiceIds.h"
#include "support/DriveSession.h"
#include "tools/Autopilot.h"

namespace {

TEST(GarageAutopilotTest, SignsInPicksTheFurthestCityAndStartsADrive) {
  DriveSession session;
  // These two values must be stored before the menu loads; they are the progress from which the
  // city checked below, 2, is chosen.
  ProfileStore::SetInt(ProfileKey::LastFinished, 1);
  ProfileStore::SetFloat(ProfileKey::drived, 3.0f);
  EnableAutopilot();
  cabin::Engine engine{5};
  ASSERT_TRUE(engine.world().LoadNow(kMainMenuIndex));
  // Stops as soon as the drive is active. The limit of 1200 frames, twenty seconds at 60 a second,
  // turns a stuck garage into a failed check instead of an endless loop.
  for (int frame = 0; frame < 60 * 20 && cabin::SceneManager::ActiveSceneName() != SceneName::PlayScene;
       ++frame)
    engine.RunFrames(1);
  EXPECT_EQ(cabin::SceneManager::ActiveSceneName(), SceneName::PlayScene);
  // Ends the test here on null, since the next check dereferences the pointer.
  ASSERT_NE(cabin::LocalGameServices::Installed(), nullptr);
  EXPECT_TRUE(cabin::LocalGameServices::Installed()->IsSignedIn())
      << "the prompt was answered with its button";
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::CityStart), 2);
  EXPECT_EQ(ProfileStore::GetString(ProfileKey::LName), SceneName::PlayScene);
  // The achievement's id is itself the profile key looked up here.
  EXPECT_FALSE(ProfileStore::HasKey(GameServiceIds::Get().achievement_first_city))
      << "asked while signed out, the unlock waits for the next garage start";
}

}  // namespace
