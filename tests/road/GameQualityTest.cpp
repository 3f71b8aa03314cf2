// The profile's quality tier and the engine's quality level, set by the options and the first-start
// detection, and read back by everything that depends on them.
#include <gtest/gtest.h>

#include <memory>

#include "cabin/Application.h"
#include "cabin/Log.h"
#include "cabin/PersistentStore.h"
#include "road/GameQuality.h"
#include "road/ProfileStore.h"
#include "store/StoreTestSupport.h"

namespace {

struct QualityCase {
  bool detected;  // first-start detection, else the options' choice
  int tier;
  int storedTier;
  int engineLevel;
};

TEST(GameQualityTest, TheOptionsSetTheEngineOneAboveTheTierAndTheDetectionEqualToIt) {
  cabin::SetLogQuiet(true);
  storetest::TempDir dir;
  auto store = cabin::PersistentStore::Open((dir.path() / "profile.sqlite").string());
  cabin::PersistentStore::SetCurrent(store.get());
  const int levelBefore = cabin::Application::qualityLevel();

  EXPECT_EQ(GameQuality::Tier(), 0) << "a fresh profile reads tier 0";
  const QualityCase cases[] = {
      {false, 0, 0, 1}, {false, 1, 1, 2}, {false, 2, 2, 3}, {true, 0, 0, 0},
      {true, 1, 1, 1},  {true, 2, 2, 2},  {false, 7, 2, 3}, {true, -1, 0, 0},
  };
  for (const QualityCase& c : cases) {
    if (c.detected)
      GameQuality::Detect(c.tier);
    else
      GameQuality::Choose(c.tier);
    EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Qual), c.storedTier) << c.tier;
    EXPECT_EQ(GameQuality::Tier(), c.storedTier) << c.tier;
    EXPECT_EQ(GameQuality::EngineLevel(), c.engineLevel) << c.tier;
  }
  ProfileStore::SetInt(ProfileKey::Qual, 9);
  EXPECT_EQ(GameQuality::Tier(), 2) << "a stored value out of range reads as the nearest tier";

  cabin::Application::SetQualityLevel(levelBefore);
  cabin::PersistentStore::SetCurrent(nullptr);
  cabin::SetLogQuiet(false);
}

}  // namespace
