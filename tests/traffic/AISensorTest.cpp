// The front sensor: what makes a car brake, how hard, how it gets going again, and who it asks to
// make way.
#include <gtest/gtest.h>

#include "TrafficFixture.h"

using namespace cabin;
using namespace trafficfixture;

namespace {

class AISensorTest : public ::testing::Test {
 protected:
  void SetUp() override { TrafficStats::Reset(); }
  Engine engine{5};
  Road road{3};
};

TEST_F(AISensorTest, BrakesFromTwentyInAboutAThirdOfASecondAndCruisesAgainAtThreePerSecondSquared) {
  AIC& car = SwitchOnCar(engine, Vec3(0.0f, 0.0f, 100.0f), TrafficCarModel::Kind::Saloon, 20.0f);
  engine.RunFrames(1);
  ASSERT_EQ(car.speed, 20.0f);
  car.ug->stoping = true;
  int frames = 0;
  while (car.speed > 0.0f) {
    engine.RunFrames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 22);  // 20 / 56 = 0.357 s
  EXPECT_LT(car.speed, 0.0f);  // one frame may undershoot ...
  engine.RunFrames(1);
  EXPECT_EQ(car.speed, 0.0f);  // ... and standing is exactly 0
  engine.RunFrames(10);
  EXPECT_EQ(car.speed, 0.0f);

  car.ug->stoping = false;
  frames = 0;
  while (car.speed < car.startSpeed) {
    engine.RunFrames(1);
    ++frames;
  }
  EXPECT_NEAR(frames * kDt, 20.0f / 3.0f, 2.0f * kDt);
  engine.RunFrames(1);
  EXPECT_EQ(car.speed, car.startSpeed);  // an overshoot is cut back
}

TEST_F(AISensorTest, ASlowerCarAheadInTheLaneStopsTheFollowerAndIsAskedToMakeWay) {
  AIC& follower = SwitchOnCar(engine, Vec3(0.0f, 0.0f, 100.0f), TrafficCarModel::Kind::Saloon, 18.0f);
  AIC& ahead = SwitchOnCar(engine, Vec3(0.0f, 0.0f, 200.0f), TrafficCarModel::Kind::Van, 8.0f);
  PutOn(follower, *road.current, 0.2f, 0);
  PutOn(ahead, *road.current, 0.2f + 25.0f / 500.0f, 0);
  int frames = 0;
  while (!follower.ug->HaveAiInFront && frames < 600) {
    engine.RunFrames(1);
    ++frames;
  }
  ASSERT_TRUE(follower.ug->HaveAiInFront);
  EXPECT_TRUE(follower.ug->stoping);
  EXPECT_EQ(follower.ug->AiCar.Get(), &ahead);
  EXPECT_TRUE(ahead.changingLane);  // lane 0 -> 1 of three
  EXPECT_EQ(ahead.currentLane, 1);
  // The car making way drops out of the sensor (its body collider is off), and the follower goes on.
  engine.RunFrames(3);
  EXPECT_FALSE(follower.ug->HaveAiInFront);
  EXPECT_FALSE(follower.ug->stoping);
  EXPECT_FALSE(follower.ug->AiCar);
  EXPECT_EQ(TrafficStats::laneChanges, 1);
}

TEST_F(AISensorTest, ACarBehindOrOnAnotherSegmentIsRememberedButDoesNotBrake) {
  AIC& car = SwitchOnCar(engine, Vec3(0.0f, 0.0f, 100.0f));
  AIC& other = SwitchOnCar(engine, Vec3(0.0f, 0.0f, 300.0f));
  other.SpeedLimits = {0.0f, 0.0f};
  other.speed = other.startSpeed = 0.0f;
  PutOn(car, *road.current, 0.2f, 1);
  // Same spot ahead in the lane, but counted on the segment ahead: rule 1 compares segments.
  PutOn(other, *road.next, 0.2f, 1);
  other.transform().SetPosition(car.transform().position() + Vec3(0.0f, 0.0f, 10.0f));
  other.myRoad = road.next;
  car.SpeedLimits = {0.0f, 0.0f};
  car.speed = car.startSpeed = 0.0f;
  other.SetEnabled(false);  // hold it where it was put
  car.SetEnabled(false);
  engine.RunFrames(3);
  EXPECT_EQ(car.ug->AiCar.Get(), &other);
  EXPECT_FALSE(car.ug->HaveAiInFront || car.ug->stoping);
  EXPECT_FALSE(other.changingLane || other.hazardtimer > 0.0f);

  // Behind on the same segment: same answer.
  other.myRoad = road.current;
  other.percent = car.percent - 0.01f;
  other.transform().SetPosition(Vec3(0.0f, 0.0f, 5000.0f));
  engine.RunFrames(3);
  EXPECT_FALSE(car.ug->AiCar);
  other.transform().SetPosition(car.transform().position() + Vec3(0.0f, 0.0f, 10.0f));
  engine.RunFrames(3);
  EXPECT_EQ(car.ug->AiCar.Get(), &other);
  EXPECT_FALSE(car.ug->HaveAiInFront || car.ug->stoping);
}

TEST_F(AISensorTest, ThePlayerInTheSensorHoldsTheCarWhateverElseLeaves) {
  AIC& car = SwitchOnCar(engine, Vec3(0.0f, 0.0f, 100.0f), TrafficCarModel::Kind::Saloon, 15.0f);
  PutOn(car, *road.current, 0.2f, 1);
  PathFollover& player = BuildPlayer(car.transform().position() + Vec3(0.0f, 0.0f, 14.0f));
  engine.RunFrames(kFramesPerSecond / 2);
  EXPECT_TRUE(car.ug->HavePlayerInFront);
  EXPECT_EQ(car.speed, 0.0f);
  const Vec3 at = car.transform().position();

  // A traffic car cuts in between, is asked to make way and leaves the sensor again.
  AIC& cutIn = SwitchOnCar(engine, Vec3(0.0f, 0.0f, 300.0f), TrafficCarModel::Kind::Hatchback, 0.0f);
  PutOn(cutIn, *road.current, car.percent + 7.0f / 500.0f, 1);
  engine.RunFrames(3);
  EXPECT_TRUE(cutIn.changingLane);
  engine.RunFrames(3);
  EXPECT_FALSE(car.ug->HaveAiInFront);
  engine.RunFrames(2 * kFramesPerSecond);
  EXPECT_TRUE(car.ug->stoping);
  EXPECT_EQ(car.speed, 0.0f);
  EXPECT_NEAR(glm::length(car.transform().position() - at), 0.0f, 0.1f);

  player.transform().SetPosition(Vec3(50.0f, 0.0f, 0.0f));  // the player drives off
  engine.RunFrames(3);
  EXPECT_FALSE(car.ug->HavePlayerInFront || car.ug->stoping);
  engine.RunFrames(kFramesPerSecond);
  EXPECT_NEAR(car.speed, 3.0f, 0.2f);
}

TEST_F(AISensorTest, AnAccidentZoneAheadStopsTheCarUntilItIsGone) {
  AIC& car = SwitchOnCar(engine, Vec3(0.0f, 0.0f, 100.0f), TrafficCarModel::Kind::Saloon, 15.0f);
  PutOn(car, *road.current, 0.2f, 1);
  SceneObject& crash = CreateObject("Kaza");
  crash.SetTag("AccidentZone");
  crash.transform().SetPosition(car.transform().position() + Vec3(0.0f, 0.0f, 25.0f));
  crash.AddComponent<BoxCollider>().size = Vec3(4.0f, 2.0f, 4.0f);
  engine.RunFrames(2 * kFramesPerSecond);
  EXPECT_TRUE(car.ug->HaveAccidentInFront);
  EXPECT_EQ(car.speed, 0.0f);
  crash.SetActive(false);
  engine.RunFrames(3);
  EXPECT_FALSE(car.ug->HaveAccidentInFront || car.ug->stoping);
}

TEST_F(AISensorTest, ClrClearsEveryFlag) {
  AIC& car = SwitchOnCar(engine, Vec3(0.0f, 0.0f, 100.0f));
  AIFrontTrigger& sensor = *car.ug;
  EXPECT_EQ(sensor.myPar.Get(), &car);
  sensor.HaveAiInFront = sensor.HavePlayerInFront = sensor.HaveAccidentInFront = sensor.stoping = true;
  sensor.CLR();
  EXPECT_FALSE(sensor.HaveAiInFront || sensor.HavePlayerInFront || sensor.HaveAccidentInFront || sensor.stoping);
}

}  // namespace
