// The drive scene as built from the game's data: the contracts other parts of the game and the road
// session rely on.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "cabin/Engine.h"
#include "cabin/Physics.h"
#include "cabin/Scene.h"
#include "cabin/render/Camera.h"
#include "cabin/ui/Canvas.h"
#include "road/GetPath.h"
#include "road/RoadEngine.h"
#include "road/RoadEnv.h"
#include "scenes/GameScenes.h"
#include "scenes/PlayScene.h"

namespace {

// Loads the registered drive scene into a fresh engine for each test and keeps a pointer to its
// RoadEngine. No frame has run when a test body begins, so a test sees the scene exactly as built
// until it calls RunFrames itself.
class PlaySceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameScenes();
    // The load below goes by index, so the constant and the registered order must agree or a
    // different scene would come up.
    ASSERT_EQ(cabin::SceneManager::IndexOf("PlayScene"), kPlaySceneIndex);
    ASSERT_TRUE(engine.world().LoadNow(kPlaySceneIndex));
    cabin::SceneObject* object = cabin::Find("RoadEngine");
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use road without
    // checking it again.
    ASSERT_NE(object, nullptr);
    road = object->GetComponent<RoadEngine>();
    ASSERT_NE(road, nullptr);
  }
  cabin::Engine engine{3};
  RoadEngine* road = nullptr;
};

TEST_F(PlaySceneTest, PoolOfHiddenSegmentsAtTheOriginInThreeBands) {
  ASSERT_GE(road->Roads.size(), 22u);
  EXPECT_EQ(road->roadfloor, 0);
  EXPECT_EQ(road->roadceil, 9);
  // Half-open index ranges into Roads: 0 to 8, 9 to 15 and 16 to 21. The first one matches the
  // roadfloor and roadceil checked above.
  const int bands[][2] = {{0, 9}, {9, 16}, {16, 22}};
  int accidents = 0;
  for (const auto& band : bands) {
    std::set<int> lanes;
    for (int i = band[0]; i < band[1]; ++i) {
      cabin::SceneObject& segment = *road->Roads[static_cast<size_t>(i)];
      EXPECT_FALSE(segment.activeSelf());
      EXPECT_EQ(segment.transform().position(), cabin::Vec3(0.0f));
      const GetPath* path = segment.GetComponent<GetPath>();
      ASSERT_NE(path, nullptr);
      lanes.insert(path->laner);
      // Both ends are sampled through the curve, at parameters 0 and 1. Starting at the origin and
      // ending 500 along z is what lets any segment follow any other when the next one is placed
      // 500 further on.
      const cabin::Vec3 start = NodePathPoint(path->Path, 0.0f), end = NodePathPoint(path->Path, 1.0f);
      EXPECT_NEAR(glm::length(start), 0.0f, 1e-4f);
      EXPECT_NEAR(glm::length(end - cabin::Vec3(0, 0, 500)), 0.0f, 1e-3f);
      // The roadside objects stand on the last 50 m, where every segment runs along the axis.
      for (float t = 0.9f; t <= 1.0f; t += 0.01f) EXPECT_NEAR(NodePathPoint(path->Path, t).x, 0.0f, 1e-3f);
      const RoadEnv* env = segment.GetComponent<RoadEnv>();
      ASSERT_NE(env, nullptr);
      EXPECT_GE(env->Envs.size(), 2u);
      if (env->Kaza) {
        ++accidents;
        EXPECT_FALSE(env->Kaza->activeSelf());
        std::vector<cabin::Collider*> colliders;
        env->Kaza->GetComponentsInChildren(colliders, true);
        // The prop itself is switched off at this point, and the search must still find its
        // colliders.
        EXPECT_FALSE(colliders.empty());
        for (const cabin::Collider* c : colliders) {
          EXPECT_TRUE(c->gameObject().CompareTag("AccidentZone"));
          EXPECT_FALSE(c->isTrigger);
        }
      }
    }
    // Segments are drawn from one band at a time, so each band has to offer all three lane counts
    // by itself.
    EXPECT_EQ(lanes, (std::set<int>{2, 3, 4}));
  }
  // More than 11 means more than half of the 22 segments visited above.
  EXPECT_GT(accidents, 11) << "most segments carry an accident prop";
}

TEST_F(PlaySceneTest, RoadSessionIsWiredToItsSignsHudAndRoute) {
  EXPECT_GE(road->Cities.size(), 12u);
  // Names, distances and pictures are parallel lists read with the same city index, so their sizes
  // must match.
  EXPECT_EQ(road->Distances.size(), road->Cities.size());
  ASSERT_EQ(road->cityImg.size(), road->Cities.size());
  for (const auto& picture : road->cityImg) EXPECT_NE(picture, nullptr);
  EXPECT_TRUE(road->cityName && road->cityKM && road->KM && road->PTS && road->unlockedcityname &&
              road->cityfoto);
  for (const auto* o :
       {&road->Diamond, &road->Tabela, &road->Radar, &road->RadarUI, &road->HazardIcon, &road->UnlockedObj}) {
    // Stops the test at the first unset reference, because the next line dereferences it.
    ASSERT_TRUE(*o);
    EXPECT_FALSE((*o)->activeSelf()) << (*o)->name();
  }
  // Building the scene picks no road; the window of previous, current and next segment stays empty
  // until the first frame.
  EXPECT_FALSE(road->PreviousRoad);
  EXPECT_FALSE(road->CurrentRoad);
  EXPECT_FALSE(road->NextRoad);
  cabin::SceneObject* canvas = cabin::Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_NE(canvas->GetComponent<cabin::Canvas>(), nullptr);
  EXPECT_TRUE(road->RadarUI->transform().IsChildOf(canvas->transform()));
  EXPECT_TRUE(road->HazardIcon->transform().IsChildOf(canvas->transform()));
  EXPECT_NE(cabin::Camera::main(), nullptr);
  auto* radarZone = road->Radar->GetComponent<cabin::BoxCollider>();
  ASSERT_NE(radarZone, nullptr);
  // The radar and the diamond must be triggers, in contrast to the accident colliders, which the
  // pool test requires not to be.
  EXPECT_TRUE(radarZone->isTrigger);
  auto* diamondZone = road->Diamond->GetComponent<cabin::SphereCollider>();
  ASSERT_NE(diamondZone, nullptr);
  EXPECT_TRUE(diamondZone->isTrigger);
}

TEST_F(PlaySceneTest, FirstFramePlacesTheFirstTwoSegments) {
  engine.RunFrames(1);
  EXPECT_EQ(road->mydistance, 1.0f);
  ASSERT_TRUE(road->CurrentRoad);
  ASSERT_TRUE(road->NextRoad);
  EXPECT_TRUE(road->CurrentRoad->activeSelf());
  EXPECT_TRUE(road->NextRoad->activeSelf());
  // The current segment still stands at the origin, where the pool was built, so the next one lies
  // at exactly 500.
  EXPECT_EQ(road->NextRoad->transform().position(), cabin::Vec3(0, 0, 500));
  // The sign and the gates stood ready during the build; the first change put them away.
  EXPECT_FALSE(road->TabelaObj->activeSelf());
  EXPECT_FALSE(road->Daratl1->activeSelf());
  EXPECT_FALSE(road->Daratl2->activeSelf());
}

}  // namespace

namespace {

TEST_F(PlaySceneTest, CarCrossesEachRoadsideSpotOncePerSegmentAndHandsOver) {
  engine.RunFrames(1);
  cabin::SceneObject* car = cabin::FindWithTag("Player");
  ASSERT_NE(car, nullptr);
  // Start values beyond any real position, so the first frame sets both extremes.
  float lowest = 1e9f, highest = -1e9f;
  int passesOfTheSignZone = 0;
  bool inZone = false;
  // 10 km/h, the floor speed: a 500 m segment takes 180 s.
  for (int frame = 0; frame < 60 * 200; ++frame) {
    engine.RunFrames(1);
    const float z = car->transform().position().z;
    lowest = std::min(lowest, z);
    highest = std::max(highest, z);
    const bool nowInZone = z > -50.0f && z < -10.0f;
    // Counts entries into the zone, not frames spent in it: the sum grows by one on a frame where
    // the car is inside and was outside the frame before.
    passesOfTheSignZone += nowInZone && !inZone;
    inZone = nowInZone;
  }
  // At 60 frames a second the loop covers 200 s, about 556 m at 10 km/h. That is one whole segment
  // and some 56 m of the next, hence one change after the one made at the start.
  EXPECT_EQ(road->mydistance, 2.0f);
  ASSERT_TRUE(road->PreviousRoad);
  EXPECT_EQ(road->NextRoad->transform().position(),
            road->CurrentRoad->transform().position() + cabin::Vec3(0, 0, 500));
  // The road is shifted back half-way along each segment, so the car stays within a segment's half
  // length of the origin and meets the spot where the signs stand once, near each segment's end.
  EXPECT_GT(lowest, -260.0f);
  EXPECT_LT(highest, 260.0f);
  EXPECT_EQ(passesOfTheSignZone, 1);
}

}  // namespace
