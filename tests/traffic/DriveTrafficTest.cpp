// The traffic of the real drive scene: switched on one car per frame after the start, each on the
// player's segment at its own place and in a lane, and never inside another car while both can be
// seen.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cabin/Application.h"
#include "cabin/Engine.h"
#include "cabin/Log.h"
#include "cabin/PersistentStore.h"
#include "cabin/Physics.h"
#include "cabin/Scene.h"
#include "cabin/services/DesktopServices.h"
#include "cabin/services/Services.h"
#include "road/GetPath.h"
#include "road/RoadEngine.h"
#include "road/RoadGeometry.h"
#include "scenes/GameScenes.h"
#include "scenes/PlayScene.h"
#include "scenes/TrafficSummary.h"
#include "support/DriveSession.h"
#include "tools/Autopilot.h"
#include "tools/SummaryLine.h"
#include "traffic/AIC.h"
#include "traffic/AIFrontTrigger.h"
#include "traffic/TrafficStats.h"

namespace {

class DriveTrafficTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameScenes();
    ASSERT_TRUE(engine.world().LoadNow(kPlaySceneIndex));
    road = cabin::Find("RoadEngine")->GetComponent<RoadEngine>();
  }
  AIC& Car(size_t i) const { return *road->TrafficCars[i]->GetComponent<AIC>(); }
  cabin::Engine engine{11};
  RoadEngine* road = nullptr;
};

TEST_F(DriveTrafficTest, CarsAreSwitchedOnOnePerFrameAtTheirOwnPlacesOnThePlayersSegment) {
  ASSERT_GE(road->TrafficCars.size(), 9u);
  for (const auto& car : road->TrafficCars) EXPECT_FALSE(car->activeSelf());
  // Car k goes on at the end of frame k + 1 and through its set-up on the frame after.
  for (int frame = 1; frame <= road->CarLimit + 1; ++frame) {
    engine.RunFrames(1);
    EXPECT_EQ(TrafficStats::trafficOn, frame - 1) << "frame " << frame;
  }
  engine.RunFrames(5);
  EXPECT_EQ(TrafficStats::trafficOn, road->CarLimit);
  std::set<float> places;
  for (size_t i = 0; i < static_cast<size_t>(road->CarLimit); ++i) {
    const AIC& car = Car(i);
    EXPECT_TRUE(road->TrafficCars[i]->activeSelf());
    EXPECT_EQ(&car.myRoad->gameObject(), road->CurrentRoad.Get());
    EXPECT_GT(car.percent, 0.05f);  // ahead of the player, who starts at the beginning
    places.insert(car.percent);
    EXPECT_FLOAT_EQ(car.desiredSideOffset, RoadGeometry::LaneCentre(car.myRoad->laner, car.currentLane));
  }
  EXPECT_EQ(places.size(), static_cast<size_t>(road->CarLimit));
}

// A car closing on another in its lane brakes before the bodies touch. Cars with their body collider
// off (making way, hazards) cannot be seen by the sensors for a while, and a recycled car may land on
// another; those pairs are left out.
TEST_F(DriveTrafficTest, NoCarDrivesIntoAnotherItCanSee) {
  const int kSeenFor = 60;  // frames since its body collider was last off
  engine.RunFrames(12);
  const size_t cars = static_cast<size_t>(road->CarLimit);
  std::vector<int> lastUnseen(cars, 0);
  std::vector<std::vector<bool>> apart(cars, std::vector<bool>(cars, false));
  int closePairs = 0;
  for (int frame = 1; frame <= 90 * 60; ++frame) {
    engine.RunFrames(1);
    for (size_t a = 0; a < cars; ++a)
      if (!Car(a).CarChildObject->GetComponent<cabin::SphereCollider>()->enabled()) lastUnseen[a] = frame;
    for (size_t a = 0; a < cars; ++a)
      for (size_t b = a + 1; b < cars; ++b) {
        const AIC& ca = Car(a);
        const AIC& cb = Car(b);
        const auto& sa = *ca.CarChildObject->GetComponent<cabin::SphereCollider>();
        const auto& sb = *cb.CarChildObject->GetComponent<cabin::SphereCollider>();
        const float gap = glm::length(ca.CarChildObject->transform().TransformPoint(sa.center) -
                                      cb.CarChildObject->transform().TransformPoint(sb.center));
        const bool touching = gap <= sa.radius + sb.radius;
        const bool seen = lastUnseen[a] < frame - kSeenFor && lastUnseen[b] < frame - kSeenFor;
        if (seen && ca.LaneOffset == cb.LaneOffset) {
          EXPECT_FALSE(touching && apart[a][b]) << "frame " << frame << ": cars " << a << " and " << b
                                                << " at " << ca.percent << " / " << cb.percent;
          if (gap < sa.radius + sb.radius + 10.0f) ++closePairs;
        }
        apart[a][b] = !touching;
      }
    if (HasFailure()) return;
  }
  EXPECT_GT(closePairs, 100);  // the check met cars queueing, not just an empty road
}

// A drive as the player (here the autopilot) plays it: the traffic is handed on, recycled, makes way
// and stands with its hazards on, and the run's summary says so.
class AutopilotDriveTest : public ::testing::Test {
 protected:
  void SetUp() override { EnableAutopilot(); }
  DriveSession session;
  cabin::Engine engine{2};
};

TEST_F(AutopilotDriveTest, ThreeMinutesOfDrivingRecycleTheTrafficAndTheSummaryCountsIt) {
  ASSERT_TRUE(engine.world().LoadNow(kPlaySceneIndex));
  const RoadEngine& road = *cabin::Find("RoadEngine")->GetComponent<RoadEngine>();
  engine.RunFrames(3 * 60 * 60);
  ASSERT_GE(road.mydistance, 4.0f);  // the window moved on a few times
  SummaryLine summary;
  AddTrafficSummary(summary);
  EXPECT_EQ(summary.Raw("traffic_on"), std::to_string(road.CarLimit));
  EXPECT_GT(std::stoll(summary.Raw("recycles")), 0);
  EXPECT_GT(std::stoll(summary.Raw("lane_changes")), 0);
  EXPECT_GT(std::stoll(summary.Raw("hazards")), 0);
  // Recycled cars are ahead of the player, never left behind.
  for (int i = 0; i < road.CarLimit; ++i) {
    const AIC& car = *road.TrafficCars[static_cast<size_t>(i)]->GetComponent<AIC>();
    EXPECT_NE(&car.myRoad->gameObject(), road.PreviousRoad.Get()) << "car " << i;
  }
}

}  // namespace
