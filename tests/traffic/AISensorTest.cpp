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
  EXPECT_EQ(frames, 22);       // 20 / 56 = 0.357 s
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

// Two cars held in place; `other` stands 10 m ahead of `car` in its lane whatever segment and
// parameter it claims.
class HeldPairTest : public AISensorTest {
 protected:
  void SetUp() override {
    AISensorTest::SetUp();
    car = &SwitchOnCar(engine, Vec3(0.0f, 0.0f, 100.0f));
    other = &SwitchOnCar(engine, Vec3(0.0f, 0.0f, 300.0f));
    PutOn(*car, *road.current, 0.2f, 1);
    PutOn(*other, *road.current, 0.22f, 1);
    car->SetEnabled(false);
    other->SetEnabled(false);
    other->hazardtimer = 1000.0f;  // deaf to requests to make way, so it stays in the sensor
    Away();
  }
  void Away() {
    other->transform().SetPosition(Vec3(0.0f, 0.0f, 5000.0f));
    engine.RunFrames(3);
  }
  void Ahead(GetPath& segment, float percent) {
    other->myRoad = segment;
    other->percent = percent;
    other->transform().SetPosition(car->transform().position() + Vec3(0.0f, 0.0f, 10.0f));
    engine.RunFrames(3);
  }
  AIC* car = nullptr;
  AIC* other = nullptr;
};

TEST_F(HeldPairTest, ACarBehindOnTheSameSegmentOrOnTheSegmentBehindIsRememberedButDoesNotBrake) {
  struct Case {
    GetPath* segment;
    float percent;
  };
  for (const Case& c : {Case{road.current, 0.19f}, Case{road.previous, 0.9f}}) {
    Ahead(*c.segment, c.percent);
    EXPECT_EQ(car->ug->AiCar.Get(), other);
    EXPECT_FALSE(car->ug->HaveAiInFront || car->ug->stoping);
    Away();
    EXPECT_FALSE(car->ug->AiCar);
  }
}

TEST_F(HeldPairTest, ACarAheadOnThisSegmentOrAlreadyOnTheNextBrakes) {
  for (GetPath* segment : {road.current, road.next}) {
    Ahead(*segment, segment == road.current ? 0.22f : 0.01f);
    EXPECT_TRUE(car->ug->HaveAiInFront && car->ug->stoping);
    EXPECT_EQ(car->ug->carsAhead(), 1);
    Away();
    EXPECT_FALSE(car->ug->HaveAiInFront || car->ug->stoping);
  }
}

// With only the last car remembered, a second car passing through would release the brake while the
// first still stands ahead.
TEST_F(HeldPairTest, TheBrakeHoldsUntilTheLastCarAheadHasLeft) {
  Ahead(*road.current, 0.22f);
  AIC& passing = SwitchOnCar(engine, Vec3(0.0f, 0.0f, 400.0f), TrafficCarModel::Kind::Hatchback, 0.0f);
  passing.hazardtimer = 1000.0f;
  passing.SetEnabled(false);
  PutOn(passing, *road.current, car->percent + 6.0f / 500.0f, 1);
  engine.RunFrames(3);
  EXPECT_EQ(car->ug->AiCar.Get(), &passing);
  EXPECT_EQ(car->ug->carsAhead(), 2);
  passing.transform().SetPosition(Vec3(0.0f, 0.0f, -5000.0f));  // gone, the other one still ahead
  engine.RunFrames(3);
  EXPECT_FALSE(car->ug->AiCar);
  EXPECT_EQ(car->ug->carsAhead(), 1);
  EXPECT_TRUE(car->ug->HaveAiInFront && car->ug->stoping);
  Away();
  EXPECT_FALSE(car->ug->HaveAiInFront || car->ug->stoping);
  EXPECT_EQ(car->ug->carsAhead(), 0);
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
  EXPECT_FALSE(sensor.HaveAiInFront || sensor.HavePlayerInFront || sensor.HaveAccidentInFront ||
               sensor.stoping);
}

}  // namespace
