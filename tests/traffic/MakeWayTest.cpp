// Making way: a lane change one lane to the right where there is one and it is free, hazard lights
// otherwise, and what the body collider and the indicators do meanwhile.
#include <gtest/gtest.h>

#include "TrafficFixture.h"

using namespace cabin;
using namespace trafficfixture;

namespace {

class MakeWayTest : public ::testing::Test {
 protected:
  void SetUp() override { TrafficStats::Reset(); }
};

struct LaneCase {
  int lanes;
  int lane;
  bool moves;
  float target;  // offset of the lane it moves to
};

TEST_F(MakeWayTest, MovesOneLaneRightExceptFromTheRightmostLane) {
  const LaneCase cases[] = {
      {2, 0, true, 1.7f},  {2, 1, false, 0.0f}, {3, 0, true, 0.0f},  {3, 1, true, 3.4f},  {3, 2, false, 0.0f},
      {4, 0, true, -1.6f}, {4, 1, true, 1.6f},  {4, 2, true, 5.15f}, {4, 3, false, 0.0f},
  };
  for (const LaneCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lanes << " lanes, lane " << c.lane);
    Engine engine(3);
    Road road(c.lanes);
    AIC& car = SwitchOnCar(engine, Vec3(0.0f, 0.0f, 100.0f));
    PutOn(car, *road.current, 0.3f, c.lane);
    const float before = car.desiredSideOffset;
    car.Cekil();
    EXPECT_FALSE(BodyCollider(car).enabled());
    EXPECT_EQ(car.changingLane, c.moves);
    if (c.moves) {
      EXPECT_FLOAT_EQ(car.desiredSideOffset, c.target);
      EXPECT_EQ(car.currentLane, c.lane + 1);
      EXPECT_TRUE(car.RightSignal->Work && car.RightSignal->enabled());
      EXPECT_FALSE(car.LeftSignal->Work || car.LeftSignal->enabled());
      EXPECT_EQ(car.hazardtimer, 0.0f);
    } else {
      EXPECT_EQ(car.desiredSideOffset, before);
      EXPECT_EQ(car.hazardtimer, 4.0f);
      EXPECT_TRUE(car.RightSignal->Work && car.LeftSignal->Work);
      EXPECT_TRUE(car.RightSignal->enabled() && car.LeftSignal->enabled());
    }
  }
}

TEST_F(MakeWayTest, LaneChangeRunsAtOneAndAHalfMetresPerSecondAndEndsTheFrameAfter) {
  Engine engine(1);
  Road road(4);
  AIC& car = SwitchOnCar(engine, Vec3(0.0f, 0.0f, 100.0f));
  PutOn(car, *road.current, 0.2f, 1);
  car.Cekil();
  int frames = 0;
  float last = car.LaneOffset;
  while (car.LaneOffset != 1.6f && frames < 400) {
    engine.RunFrames(1);
    ++frames;
    EXPECT_LE(car.LaneOffset - last, 1.5f * kDt + 1e-5f);
    EXPECT_EQ(car.CarChildObject->transform().localPosition().x, car.LaneOffset);
    last = car.LaneOffset;
  }
  EXPECT_NEAR(frames * kDt, 3.2f / 1.5f, 2.0f * kDt);  // about 2.1 s from -1.6 to +1.6
  // Arrived, but the manoeuvre ends only on the next frame.
  EXPECT_TRUE(car.changingLane);
  EXPECT_TRUE(car.RightSignal->Work);
  EXPECT_FALSE(BodyCollider(car).enabled());
  engine.RunFrames(1);
  EXPECT_FALSE(car.changingLane);
  EXPECT_FALSE(car.RightSignal->Work);
  EXPECT_TRUE(BodyCollider(car).enabled());
  EXPECT_EQ(TrafficStats::laneChanges, 1);
  EXPECT_EQ(TrafficStats::hazards, 0);
}

TEST_F(MakeWayTest, HazardsLastFourSecondsBlinkForThreeAndAHalfAndIgnoreAnotherRequest) {
  Engine engine(1);
  Road road(3);
  AIC& car = SwitchOnCar(engine, Vec3(0.0f, 0.0f, 100.0f));
  PutOn(car, *road.current, 0.2f, 2);
  car.Cekil();
  engine.RunFrames(kFramesPerSecond);
  car.Cekil();  // ignored: the episode is running
  EXPECT_NEAR(car.hazardtimer, 3.0f, 1e-3f);
  EXPECT_FALSE(car.changingLane);
  engine.RunFrames(148);  // 3.47 s in
  EXPECT_TRUE(car.RightSignal->Work && car.LeftSignal->Work);
  EXPECT_FALSE(BodyCollider(car).enabled());
  engine.RunFrames(3);  // past 3.5 s
  EXPECT_FALSE(car.RightSignal->Work || car.LeftSignal->Work);
  EXPECT_TRUE(BodyCollider(car).enabled());
  engine.RunFrames(30);
  EXPECT_LE(car.hazardtimer, 0.0f);
  EXPECT_FALSE(car.RightSignal->enabled() || car.LeftSignal->enabled());  // the lamps switched off
  EXPECT_EQ(TrafficStats::hazards, 1);
  car.Cekil();  // a new request is heard again
  EXPECT_EQ(car.hazardtimer, 4.0f);
  EXPECT_EQ(TrafficStats::hazards, 2);
}

TEST_F(MakeWayTest, ACarOnTheRightTurnsALaneChangeIntoHazards) {
  Engine engine(1);
  Road road(3);
  AIC& car = SwitchOnCar(engine, Vec3(0.0f, 0.0f, 100.0f));
  AIC& beside = SwitchOnCar(engine, Vec3(0.0f, 0.0f, 120.0f));
  PutOn(car, *road.current, 0.2f, 0);
  PutOn(beside, *road.current, 0.2f, 1);
  engine.RunFrames(3);
  ASSERT_EQ(car.myRight->carCount, 1);
  car.Cekil();
  EXPECT_FALSE(car.changingLane);
  EXPECT_EQ(car.hazardtimer, 4.0f);
  EXPECT_FLOAT_EQ(car.desiredSideOffset, -3.4f);
}

// The physics pairs every enter with a leave; the side count depends on it when the neighbour's body
// collider goes off for a manoeuvre and when the neighbour is recycled away.
TEST_F(MakeWayTest, SideCountsFollowTheNeighboursBodyColliderAndRecycle) {
  Engine engine(1);
  Road road(3);
  AIC& car = SwitchOnCar(engine, Vec3(0.0f, 0.0f, 100.0f));
  AIC& beside = SwitchOnCar(engine, Vec3(0.0f, 0.0f, 120.0f));
  PutOn(car, *road.current, 0.2f, 0);
  PutOn(beside, *road.current, 0.2f, 1);
  engine.RunFrames(3);
  ASSERT_EQ(car.myRight->carCount, 1);
  AiLeftTrigger* left = beside.CarChildObject->GetComponentInChildren<AiLeftTrigger>();
  EXPECT_EQ(left->carCount, 1);

  beside.Cekil();  // lane 1 -> 2: its collider goes off for the move
  engine.RunFrames(3);
  EXPECT_EQ(car.myRight->carCount, 0);
  EXPECT_EQ(left->carCount, 1);            // it still sees the car on its left until it has moved over
  engine.RunFrames(3 * kFramesPerSecond);  // the move is over, the collider back on two lanes away
  EXPECT_FALSE(beside.changingLane);
  EXPECT_EQ(car.myRight->carCount, 0);
  EXPECT_EQ(left->carCount, 0);

  PutOn(beside, *road.current, beside.percent, 1);
  engine.RunFrames(3);
  EXPECT_EQ(car.myRight->carCount, 1);
  PutOn(beside, *road.previous, 0.5f, 1);  // falls behind: recycled away from beside the car
  engine.RunFrames(3);
  EXPECT_EQ(beside.myRoad.Get(), road.next);
  EXPECT_EQ(car.myRight->carCount, 0);
}

}  // namespace
