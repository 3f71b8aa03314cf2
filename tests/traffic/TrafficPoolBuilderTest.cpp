// The drive's traffic pool: what each car is made of, and that its sensors see what they must (the
// car ahead in the lane, the neighbour beside) and nothing they must not (the neighbour's lane ahead,
// the own body).
#include <gtest/gtest.h>

#include <set>

#include "TrafficFixture.h"
#include "cabin/render/Mesh.h"
#include "cabin/render/MeshRenderer.h"
#include "cabin/ui/TextMesh.h"
#include "scenes/TrafficSummary.h"
#include "tools/SummaryLine.h"

using namespace cabin;
using namespace trafficfixture;
using Kind = TrafficCarModel::Kind;

namespace {

constexpr Kind kKinds[] = {Kind::Hatchback, Kind::Saloon, Kind::Suv, Kind::Van, Kind::Lorry, Kind::Bus};

TEST(TrafficPoolBuilderTest, BuildsAVariedPoolOfSwitchedOffCars) {
  Engine engine(4);
  SceneObject& o = CreateObject("RoadEngine");
  RoadEngine& road = o.AddComponent<RoadEngine>();
  road.SetEnabled(false);
  TrafficPoolBuilder::Build(road);
  ASSERT_GE(road.TrafficCars.size(), 9u);
  std::set<const Mesh*> shapes;
  for (const auto& ref : road.TrafficCars) {
    SceneObject& root = *ref;
    SCOPED_TRACE(root.name());
    EXPECT_FALSE(root.activeSelf());
    EXPECT_EQ(root.transform().parent(), nullptr);  // sensors find cars through the hierarchy root
    AIC* car = root.GetComponent<AIC>();
    ASSERT_NE(car, nullptr);
    EXPECT_NE(root.GetComponent<Rigidbody>(), nullptr);
    SceneObject& body = root.transform().GetChild(0)->gameObject();
    const auto* sphere = body.GetComponent<SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_FALSE(sphere->isTrigger);
    shapes.insert(body.GetComponent<MeshRenderer>()->mesh.get());
    EXPECT_NE(body.GetComponentInChildren<AIFrontTrigger>(true), nullptr);
    EXPECT_EQ(car->myRight.Get(), body.GetComponentInChildren<AiRightTrigger>(true));
    EXPECT_NE(body.GetComponentInChildren<AiLeftTrigger>(true), nullptr);
    for (TrafficSignal* lamp : {car->RightSignal.Get(), car->LeftSignal.Get()}) {
      ASSERT_NE(lamp, nullptr);
      EXPECT_FALSE(lamp->enabled());
      EXPECT_NE(lamp->SignalMat, nullptr);
      EXPECT_FALSE(lamp->transform().GetChild(0)->gameObject().activeSelf());  // the glow
    }
    EXPECT_NE(car->RightSignal->SignalMat, car->LeftSignal->SignalMat);
    ASSERT_TRUE(car->myPlate);
    EXPECT_TRUE(PlateLooksRight(car->myPlate->text)) << car->myPlate->text;
    ASSERT_NE(car->bodyColor, nullptr);
    EXPECT_GE(car->colors.size(), 6u);
    // Well below 100 km/h, so a player at 100 and more overtakes everything.
    EXPECT_GT(car->SpeedLimits[0], 0.0f);
    EXPECT_LE(car->SpeedLimits[0], car->SpeedLimits[1]);
    EXPECT_LT(car->SpeedLimits[1] * 3.6f, 80.0f);
  }
  EXPECT_GE(shapes.size(), 4u);
  // Every car has its own paint.
  EXPECT_NE(road.TrafficCars[0]->GetComponent<AIC>()->bodyColor,
            road.TrafficCars[6]->GetComponent<AIC>()->bodyColor);
}

// Each shape against each: the car ahead in the lane is seen by the front sensor, the one beside by
// the side sensor; a car ahead in the next lane is seen by neither, and a lone car counts nothing.
TEST(TrafficPoolBuilderTest, SensorsOfEveryShapeSeeTheirLanesAndNotTheirOwnBody) {
  for (Kind mine : kKinds) {
    for (Kind theirs : kKinds) {
      SCOPED_TRACE(testing::Message()
                   << TrafficCarModel::Name(mine) << " / " << TrafficCarModel::Name(theirs));
      Engine engine(1);
      Road road(4);
      AIC& car = SwitchOnCar(engine, Vec3(0.0f, 0.0f, 100.0f), mine, 0.0f);
      PutOn(car, *road.current, 0.2f, 1);
      engine.RunFrames(2);
      EXPECT_EQ(car.myRight->carCount, 0);
      EXPECT_FALSE(car.ug->AiCar);

      AIC& other = SwitchOnCar(engine, Vec3(0.0f, 0.0f, 300.0f), theirs, 0.0f);
      const TrafficCarModel ownModel = TrafficCarModel::Build(mine);
      const TrafficCarModel otherModel = TrafficCarModel::Build(theirs);
      // Bumper to bumper gap of 6 m ahead, in the same lane.
      const float gap = 0.5f * ownModel.length + 6.0f + 0.5f * otherModel.length;
      PutOn(other, *road.current, 0.2f + gap / 500.0f, 1);
      other.SetEnabled(false);      // hold it there
      other.hazardtimer = 1000.0f;  // and deaf to requests to make way
      engine.RunFrames(2);
      EXPECT_TRUE(car.ug->HaveAiInFront);
      EXPECT_EQ(car.myRight->carCount, 0);

      PutOn(other, *road.current, 0.2f + gap / 500.0f, 2);  // same distance, next lane
      engine.RunFrames(2);
      EXPECT_FALSE(car.ug->HaveAiInFront);
      EXPECT_EQ(car.myRight->carCount, 0);

      PutOn(other, *road.current, 0.2f, 2);  // beside, on the right
      engine.RunFrames(2);
      EXPECT_EQ(car.myRight->carCount, 1);
      EXPECT_FALSE(car.ug->HaveAiInFront);
    }
  }
}

TEST(TrafficPoolBuilderTest, SummaryReportsTheDrivesCounters) {
  TrafficStats::Reset();
  TrafficStats::trafficOn = 9;
  TrafficStats::recycles = 31;
  TrafficStats::laneChanges = 4;
  TrafficStats::hazards = 2;
  SummaryLine summary;
  AddTrafficSummary(summary);
  EXPECT_EQ(summary.Raw("traffic_on"), "9");
  EXPECT_EQ(summary.Raw("recycles"), "31");
  EXPECT_EQ(summary.Raw("lane_changes"), "4");
  EXPECT_EQ(summary.Raw("hazards"), "2");
}

}  // namespace
