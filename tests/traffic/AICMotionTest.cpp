// A traffic car's motion along the road window: its start, its pace, the hand-over to the segment
// ahead, waiting at the end of the last segment, and recycling.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "TrafficFixture.h"
#include "cabin/render/Material.h"
#include "cabin/ui/TextMesh.h"
#include "road/RoadGeometry.h"

using namespace cabin;
using namespace trafficfixture;

namespace {

class AICMotionTest : public ::testing::Test {
 protected:
  void SetUp() override { TrafficStats::Reset(); }
  Engine engine{7};
};

TEST_F(AICMotionTest, StartsAtTheNearestOfTwentySamplesAndTheEarlierOneOnATie) {
  Road road;
  const NodePath& path = road.current->Path;
  const float second = 0.05f + 0.05f;  // the samples are accumulated in single precision
  const Vec3 tie = 0.5f * (NodePathPoint(path, 0.05f) + NodePathPoint(path, second));
  struct Case {
    Vec3 at;
    float expected;
  };
  const Case cases[] = {
      {tie, 0.05f},
      {Vec3(2.0f, 0.0f, 40.0f), second},
      {Vec3(0.0f, 0.0f, -30.0f), 0.0f},
      {Vec3(0.0f, 0.0f, 499.0f), 0.95f},  // the last sample is 0.95: the end itself is never taken
  };
  for (const Case& c : cases) {
    AIC& car = SwitchOnCar(engine, c.at);
    EXPECT_FLOAT_EQ(car.percent, c.expected) << "from z " << c.at.z;
    EXPECT_EQ(car.myRoad.Get(), road.current);
  }
}

TEST_F(AICMotionTest, SetUpDrawsTheCruisingSpeedAndALaneOfTheStartingSegment) {
  Road road(4);
  std::set<int> lanes;
  for (int i = 0; i < 40; ++i) {
    SceneObject& root =
        TrafficPoolBuilder::BuildCar(i, TrafficCarModel::Kind::Saloon, Vec3(0, 0, 100.0f + i));
    AIC& car = *root.GetComponent<AIC>();
    car.SpeedLimits = {10.0f, 12.0f};
    root.SetActive(true);
    engine.RunFrames(1);
    EXPECT_GE(car.startSpeed, 10.0f);
    EXPECT_LE(car.startSpeed, 12.0f);
    EXPECT_FLOAT_EQ(car.percentsPerSecond, car.startSpeed / car.pathLength);
    EXPECT_FLOAT_EQ(car.desiredSideOffset, RoadGeometry::LaneCentre(4, car.currentLane));
    EXPECT_EQ(car.SpeedMtp, 1.0f);
    lanes.insert(car.currentLane);
  }
  EXPECT_EQ(lanes, (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(TrafficStats::trafficOn, 40);
}

// Sections of very different length get an equal share of the curve parameter; the car must still
// cover its speed in metres per second.
TEST_F(AICMotionTest, CoversItsSpeedInMetresWhateverTheNodeSpacing) {
  Road road;
  SceneObject& uneven = CreateObject("Uneven");
  GetPath& path = uneven.AddComponent<GetPath>();
  path.laner = 3;
  for (float z : {0.0f, 40.0f, 90.0f, 380.0f, 500.0f}) {
    SceneObject& node = CreateObject("n", &uneven);
    node.transform().SetLocalPosition(Vec3(0.0f, 0.0f, z));
    path.Path.push_back(&node);
  }
  road.engine->CurrentRoad = uneven;
  AIC& car = SwitchOnCar(engine, Vec3(0.0f, 0.0f, 20.0f), TrafficCarModel::Kind::Saloon, 15.0f);
  engine.RunFrames(1);  // onto the curve from where it was placed
  for (int second = 0; second < 6; ++second) {
    const float z0 = car.transform().position().z;
    engine.RunFrames(kFramesPerSecond);
    EXPECT_NEAR(car.transform().position().z - z0, 15.0f, 0.3f) << "second " << second;
  }
  // Facing along the road, body in its lane.
  EXPECT_NEAR(car.transform().forward().z, 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(car.CarChildObject->transform().localPosition().x, car.desiredSideOffset);
}

TEST_F(AICMotionTest, PassingTheEndOfThePlayersSegmentContinuesAheadInTheSameFrame) {
  Road road;
  AIC& car = SwitchOnCar(engine, Vec3(0.0f, 0.0f, 100.0f));
  PutOn(car, *road.current, 0.9996f, 1);
  engine.RunFrames(1);
  EXPECT_EQ(car.myRoad.Get(), road.next);
  EXPECT_EQ(car.percent, 0.0f);
  EXPECT_EQ(car.SpeedMtp, 1.0f);
  EXPECT_FLOAT_EQ(car.pathLength, NodePathLength(road.next->Path));
  engine.RunFrames(kFramesPerSecond);
  EXPECT_NEAR(car.transform().position().z, 500.0f + 15.0f, 0.5f);
}

TEST_F(AICMotionTest, WaitsAtTheEndOfTheSegmentAheadUntilTheRoadMovesOn) {
  Road road;
  AIC& car = SwitchOnCar(engine, Vec3(0.0f, 0.0f, 100.0f));
  PutOn(car, *road.next, 0.995f, 2);
  engine.RunFrames(kFramesPerSecond);
  EXPECT_EQ(car.SpeedMtp, 0.0f);
  EXPECT_GE(car.percent, 1.0f);
  const Vec3 waiting = car.transform().position();
  engine.RunFrames(2 * kFramesPerSecond);
  EXPECT_EQ(car.transform().position(), waiting);
  EXPECT_EQ(car.speed, car.startSpeed);  // standing without braking
  EXPECT_EQ(car.myRoad.Get(), road.next);

  road.Advance();  // the player reached the end of its segment
  GetPath* ahead = road.next;
  engine.RunFrames(1);
  EXPECT_EQ(car.myRoad.Get(), ahead);
  EXPECT_EQ(car.percent, 0.0f);
  EXPECT_EQ(car.SpeedMtp, 1.0f);
  engine.RunFrames(kFramesPerSecond);
  EXPECT_NEAR(car.percent * 500.0f, 15.0f, 0.5f);
}

// Once per segment the player's car moves the current and next segments back by 500 units; the
// traffic cars are not on them and find themselves far from their curve for one frame.
TEST_F(AICMotionTest, KeepsItsPaceThroughTheRoadsShiftBack) {
  Road road;
  AIC& car = SwitchOnCar(engine, Vec3(0.0f, 0.0f, 100.0f));
  PutOn(car, *road.current, 0.6f, 1);
  engine.RunFrames(1);
  const float before = car.percent;
  for (GetPath* segment : {road.current, road.next})
    segment->transform().SetPosition(segment->transform().position() - Vec3(0.0f, 0.0f, 500.0f));
  engine.RunFrames(1);
  EXPECT_NEAR((car.percent - before) * 500.0f, 15.0f * kDt, 1e-3f);
  EXPECT_NEAR(car.transform().position().z, car.percent * 500.0f - 500.0f, 1e-2f);
}

// Each frame the car stands on its curve at its parameter and faces the point a hundredth further
// on exactly as LookAt turns an object standing there, whether the car is on the scene root or under
// a turned parent, on a bent segment and through the road's shift back.
TEST_F(AICMotionTest, StandsOnItsCurveAndFacesAlongItAsLookAtWould) {
  Road road;
  for (int i = 1; i < 5; ++i)
    road.current->Path[static_cast<size_t>(i)]->transform().SetLocalPosition(
        Vec3(6.0f * std::sin(static_cast<float>(i)), 0.3f * static_cast<float>(i),
             100.0f * static_cast<float>(i)));
  SceneObject& turned = CreateObject("Turned");
  turned.transform().SetPosition({3.0f, 1.0f, -2.0f});
  turned.transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
  SceneObject& stand = CreateObject("Stand");
  for (const bool parented : {false, true}) {
    SCOPED_TRACE(parented ? "under a turned parent" : "on the scene root");
    AIC& car = SwitchOnCar(engine, Vec3(0.0f, 0.0f, 100.0f));
    if (parented) car.transform().SetParent(&turned.transform());
    PutOn(car, *road.current, 0.1f, 1);
    for (int frame = 0; frame < 120; ++frame) {
      if (frame == 60)
        for (GetPath* segment : {road.current, road.next})
          segment->transform().Translate(Vec3(0.0f, 0.0f, -500.0f));
      engine.RunFrames(1);
      ASSERT_EQ(car.myRoad.Get(), road.current);
      const Vec3 placed = NodePathPoint(road.current->Path, car.percent);
      // An object beside it, given the same place and told to look at the same point.
      stand.transform().SetParent(car.transform().parent(), false);
      stand.transform().SetPosition(placed);
      stand.transform().LookAt(NodePathPoint(road.current->Path, car.percent + 0.01f));
      ASSERT_EQ(car.transform().localPosition(), stand.transform().localPosition()) << frame;
      ASSERT_EQ(car.transform().rotation(), stand.transform().rotation()) << frame;
    }
  }
}

class RecycleTest : public AICMotionTest {
 protected:
  static bool InPalette(const AIC& car, const Vec4& colour) {
    for (const Vec4& c : car.colors)
      if (c == colour) return true;
    return false;
  }
};

TEST_F(RecycleTest, SegmentBehindThePlayerSendsTheCarAheadWithNewPlatePaintAndLane) {
  Road road(3, 4);
  AIC& car = SwitchOnCar(engine, Vec3(0.0f, 0.0f, 100.0f));
  PutOn(car, *road.previous, 0.5f, 0);
  car.desiredSideOffset = car.LaneOffset = 9.0f;  // no lane of any segment: shows when the lane is picked
  car.ug->HaveAiInFront = car.ug->HavePlayerInFront = car.ug->HaveAccidentInFront = car.ug->stoping = true;
  const std::string oldPlate = car.myPlate->text;

  engine.RunFrames(1);
  EXPECT_EQ(car.myRoad.Get(), road.next);
  EXPECT_GE(car.percent, 0.25f);
  EXPECT_LE(car.percent, 0.625f);
  EXPECT_TRUE(PlateLooksRight(car.myPlate->text)) << car.myPlate->text;
  EXPECT_TRUE(InPalette(car, car.bodyColor->GetColor("_Color")));
  EXPECT_FALSE(car.ug->HaveAiInFront || car.ug->HavePlayerInFront || car.ug->HaveAccidentInFront ||
               car.ug->stoping);
  // The lane is taken at the end of the recycling frame: the body still sat in the old one.
  EXPECT_EQ(car.CarChildObject->transform().localPosition().x, 9.0f);
  EXPECT_FLOAT_EQ(car.desiredSideOffset, RoadGeometry::LaneCentre(4, car.currentLane));
  engine.RunFrames(1);
  EXPECT_EQ(car.CarChildObject->transform().localPosition().x, car.desiredSideOffset);
  EXPECT_NEAR(car.transform().position().z, 500.0f + 500.0f * car.percent, 0.5f);
  EXPECT_EQ(TrafficStats::recycles, 1);
}

TEST_F(RecycleTest, RecyclesSpreadOverTheWholeRangeAndEveryLane) {
  Road road(3);
  AIC& car = SwitchOnCar(engine, Vec3(0.0f, 0.0f, 100.0f));
  std::set<int> lanes;
  std::set<std::string> plates;
  float lowest = 1.0f, highest = 0.0f;
  for (int i = 0; i < 300; ++i) {
    PutOn(car, *road.previous, 0.3f, 1);
    engine.RunFrames(1);
    ASSERT_EQ(car.myRoad.Get(), road.next);
    lowest = std::min(lowest, car.percent);
    highest = std::max(highest, car.percent);
    lanes.insert(car.currentLane);
    ASSERT_TRUE(PlateLooksRight(car.myPlate->text)) << car.myPlate->text;
    plates.insert(car.myPlate->text);
  }
  EXPECT_GE(lowest, 0.25f);
  EXPECT_LE(highest, 0.625f);
  EXPECT_LT(lowest, 0.27f);
  EXPECT_GT(highest, 0.6f);
  EXPECT_EQ(lanes, (std::set<int>{0, 1, 2}));
  EXPECT_GT(plates.size(), 290u);
}

TEST_F(RecycleTest, ACarJustPastTheEndOfTheSegmentBehindIsRecycledToo) {
  Road road;
  AIC& car = SwitchOnCar(engine, Vec3(0.0f, 0.0f, 100.0f));
  PutOn(car, *road.previous, 1.01f, 0);
  engine.RunFrames(1);
  EXPECT_EQ(car.myRoad.Get(), road.next);
  EXPECT_GE(car.percent, 0.25f);
  EXPECT_EQ(car.SpeedMtp, 1.0f);
}

TEST_F(RecycleTest, ASwitchedOffSegmentCountsAsGone) {
  Road road;
  AIC& car = SwitchOnCar(engine, Vec3(0.0f, 0.0f, 100.0f));
  road.current->gameObject().SetActive(false);
  engine.RunFrames(1);
  EXPECT_EQ(car.myRoad.Get(), road.next);
}

TEST_F(RecycleTest, WithoutPlateOrPaintAndOnAnOddLaneCountTheCarKeepsWhatItHas) {
  Road road(3, 5);
  AIC& car = SwitchOnCar(engine, Vec3(0.0f, 0.0f, 100.0f));
  PutOn(car, *road.previous, 0.5f, 2);
  const std::string plate = car.myPlate->text;
  const Vec4 paint = car.bodyColor->GetColor("_Color");
  TextMesh* plateText = car.myPlate.Get();
  car.myPlate.Reset();
  auto material = car.bodyColor;
  car.bodyColor.reset();
  engine.RunFrames(2);
  EXPECT_EQ(car.myRoad.Get(), road.next);
  EXPECT_EQ(plateText->text, plate);
  EXPECT_EQ(material->GetColor("_Color"), paint);
  EXPECT_FLOAT_EQ(car.desiredSideOffset, 3.4f);  // a 5-lane segment has no lane table
  EXPECT_FLOAT_EQ(car.CarChildObject->transform().localPosition().x, 3.4f);
}

TEST_F(RecycleTest, RecyclingLeavesSpeedAndManoeuvresAlone) {
  Road road;
  AIC& car = SwitchOnCar(engine, Vec3(0.0f, 0.0f, 100.0f));
  car.speed = 7.0f;
  car.hazardtimer = 2.0f;
  car.changingLane = true;
  car.SpeedMtp = 0.0f;
  car.JumpForward();
  EXPECT_EQ(car.speed, 7.0f);
  EXPECT_EQ(car.startSpeed, 15.0f);
  EXPECT_EQ(car.hazardtimer, 2.0f);
  EXPECT_TRUE(car.changingLane);
  EXPECT_EQ(car.SpeedMtp, 0.0f);
}

}  // namespace
