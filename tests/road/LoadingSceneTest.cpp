// The loading scene between the garage and the drive: the needle's sweep, the scene it loads (and
// what it does when "LName" names none), and the road material by quality.
#include <gtest/gtest.h>

#include <string>

#include "cabin/Engine.h"
#include "cabin/Scene.h"
#include "cabin/render/MeshRenderer.h"
#include "road/ProfileStore.h"
#include "road/RoadMateriaer.h"
#include "road/SceneContract.h"
#include "road/loadinng.h"
#include "scenes/PlayScene.h"
#include "support/DriveSession.h"

using namespace cabin;

namespace {

TEST(LoadingSceneTest, TheNeedleSweepsTwoHundredSeventyDegreesOverTheHeldLoad) {
  // The full 270 degrees are reached at 0.9 progress, not at 1.0: 0.45 / 0.9 * 270 = 135. Progress
  // outside that range is clamped, so 1.0 stays at 270 and -0.2 at 0.
  const struct {
    float engineProgress;
    float degrees;
  } cases[] = {{0.0f, 0.0f}, {0.45f, 135.0f}, {0.9f, 270.0f}, {1.0f, 270.0f}, {-0.2f, 0.0f}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(loadinng::NeedleAngle(c.engineProgress), c.degrees) << c.engineProgress;
}

struct TargetCase {
  const char* stored;
  std::string_view loads;
};

TEST(LoadingSceneTest, ItLoadsTheNamedSceneAndTheGarageWhenTheNameIsEmptyOrUnknown) {
  // Names match by exact case: "Playscene" counts as unknown and falls back to the garage.
  const TargetCase cases[] = {{"PlayScene", SceneName::PlayScene},
                              {"MainMenu", SceneName::MainMenu},
                              {"", SceneName::MainMenu},
                              {"Playscene", SceneName::MainMenu}};
  for (const TargetCase& c : cases) {
    DriveSession session;
    Engine engine;
    ProfileStore::SetString(ProfileKey::LName, c.stored);
    ASSERT_TRUE(engine.world().LoadNow(SceneName::kLoadingIndex));
    float widest = 0.0f;
    // The cap of 20 frames keeps a load that never finishes from hanging the test; the scene name
    // check after the loop then fails instead. The needle is read before each frame runs, because
    // that frame may replace the scene it belongs to.
    for (int frame = 0; frame < 20 && SceneManager::ActiveSceneIndex() == SceneName::kLoadingIndex; ++frame) {
      if (SceneObject* needle = Find("Needle"))
        widest = std::max(widest, needle->transform().localEulerAngles().z);
      engine.RunFrames(1);
    }
    EXPECT_EQ(SceneManager::ActiveSceneName(), c.loads) << "\"" << c.stored << "\"";
    EXPECT_GT(widest, 0.0f) << "the needle moved while it loaded";
    EXPECT_EQ(ProfileStore::GetString(ProfileKey::LName), c.stored) << "the stored name is left as it was";
  }
}

TEST(LoadingSceneTest, TheLowestQualityDrivesOnTheFlatRoadAndTheOthersOnTheFullOne) {
  for (const int qual : {0, 1, 2}) {
    DriveSession session;
    Engine engine;
    // Stored before the scene loads, so the road material is chosen with this tier already in
    // place.
    ProfileStore::SetInt(ProfileKey::Qual, qual);
    ASSERT_TRUE(engine.world().LoadNow(kPlaySceneIndex));
    engine.RunFrames(2);
    const RoadMateriaer* roads = Find(ObjectName::Canvas)->GetComponent<RoadMateriaer>();
    ASSERT_NE(roads, nullptr);
    // With no roads the loop below would check nothing and still pass.
    ASSERT_FALSE(roads->myRoads.empty());
    EXPECT_EQ(roads->lowmat->texture, nullptr) << "the cheap road is a flat colour";
    // Tier 0 expects lowmat on every road, tiers 1 and 2 expect highmat.
    for (const Ref<MeshRenderer>& r : roads->myRoads)
      EXPECT_EQ(r->materials.front(), qual == 0 ? roads->lowmat : roads->highmat) << "quality " << qual;
  }
}

}  // namespace
