// The player car's gearbox and speed rules, driven through whole headless frames on a straight road.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CarFixture.h"
#include "cabin/Engine.h"
#include "cabin/Log.h"
#include "cabin/Time.h"
#include "vehicle/PathFollover.h"

namespace {

class GearboxTest : public ::testing::Test {
 protected:
  GearboxTest() {
    cabin::SetLogQuiet(true);  // these cars drive without a road session, which they say once each
    // Long enough for a minute at top speed without reaching the end of the path.
    road = &carfixture::BuildSegment("Road", 0.0f, 3, 2);
    road->transform().SetLocalScale(cabin::Vec3(1.0f, 1.0f, 10.0f));
    car = &carfixture::BuildCar();
    carfixture::Follow(*car, *road);
  }

  ~GearboxTest() override { cabin::SetLogQuiet(false); }

  void Frames(int n) { engine.RunFrames(n); }
  // Runs frames until pred holds or the limit is reached; returns the frames run.
  template <typename Pred>
  int FramesUntil(Pred pred, int limit) {
    int n = 0;
    while (!pred() && n < limit) {
      engine.RunFrames(1);
      ++n;
    }
    return n;
  }

  cabin::Engine engine;
  cabin::SceneObject* road = nullptr;
  PathFollover* car = nullptr;
};

struct LimitsCase {
  int gears;
  float maxSpeed;
  std::vector<float> limits;
};

TEST_F(GearboxTest, GearLimitsWidenWithEachGearAndEndAtTopSpeed) {
  const LimitsCase cases[] = {
      {5, 180.0f, {12.0f, 36.0f, 72.0f, 120.0f}},
      {4, 200.0f, {20.0f, 60.0f, 120.0f}},
      {3, 120.0f, {20.0f, 60.0f}},
      {2, 90.0f, {30.0f}},
      {1, 90.0f, {30.0f}},  // fewer than two gears cannot work; taken as two
  };
  for (const LimitsCase& c : cases) {
    PathFollover& other = carfixture::BuildCar();
    other.GearCount = c.gears;
    other.MaxSpeed = c.maxSpeed;
    Frames(1);
    ASSERT_EQ(other.GearSpeedTopLimits.size(), c.limits.size()) << c.gears << " gears";
    for (size_t i = 0; i < c.limits.size(); ++i)
      EXPECT_NEAR(other.GearSpeedTopLimits[i], c.limits[i], 1e-4f) << c.gears << " gears, limit " << i;
  }
}

TEST_F(GearboxTest, StandingStartJumpsToTheFloorThenHoldsDuringTheFirstShift) {
  car->MotorInput = 1.0f;
  Frames(1);
  EXPECT_FLOAT_EQ(car->Speed, 10.0f);
  EXPECT_EQ(car->currentGear, 0);

  Frames(1);
  EXPECT_NEAR(car->Speed, 10.0f + (32.0f - 6.0f) / 60.0f, 1e-4f);

  FramesUntil([&] { return car->currentGear == 1; }, 600);
  ASSERT_EQ(car->currentGear, 1);
  EXPECT_TRUE(car->changinggear);
  const float held = car->Speed;
  EXPECT_GT(held, car->GearSpeedTopLimits[0]);

  // Neither throttle nor drag acts while the 0.3 s shift lasts.
  Frames(17);
  EXPECT_TRUE(car->changinggear);
  EXPECT_FLOAT_EQ(car->Speed, held);
  FramesUntil([&] { return !car->changinggear; }, 3);
  EXPECT_FALSE(car->changinggear);
  Frames(1);
  EXPECT_GT(car->Speed, held);
}

TEST_F(GearboxTest, OverlappingShiftsEndWhenTheFirstTimerEnds) {
  car->GearShiftTime = 1.0f;
  car->BrakeForce = 60.0f;
  car->Speed = 45.0f;
  car->currentGear = 2;  // 40 .. 80 with these limits
  car->brakeInput = -1.0f;
  FramesUntil([&] { return car->currentGear == 1; }, 120);
  const double firstShift = cabin::Time::time();
  FramesUntil([&] { return car->currentGear == 0; }, 120);
  ASSERT_EQ(car->currentGear, 0);
  const double secondShift = cabin::Time::time();
  ASSERT_LT(secondShift - firstShift, 0.9);

  FramesUntil([&] { return !car->changinggear; }, 120);
  // Cleared by the first timer although the second shift is not over yet.
  EXPECT_NEAR(cabin::Time::time() - firstShift, 1.0, 1.5 / 60.0);
  EXPECT_LT(cabin::Time::time(), secondShift + 1.0);
}

TEST_F(GearboxTest, ManualShiftsStayInsideTheGearbox) {
  Frames(1);
  car->ChangeGear(-1);
  EXPECT_EQ(car->currentGear, 0);
  EXPECT_FALSE(car->changinggear);

  car->Speed = 300.0f;  // the gearbox climbs to top gear, one gear a frame
  FramesUntil([&] { return car->currentGear == 4; }, 10);
  car->ChangeGear(+1);
  EXPECT_EQ(car->currentGear, 4);
}

struct FloorCase {
  const char* name;
  float startSpeed;
  int startGear;
  float motor;
  float brake;
  float minSpeed;  // 10 with cruise control off, the cruise speed otherwise
};

TEST_F(GearboxTest, SpeedSettlesOnTheFloorAndNeverSinksBelowItByMoreThanOneFrameOfDrag) {
  const FloorCase cases[] = {
      {"coasting from 120", 120.0f, 3, 0.0f, 0.0f, 10.0f},
      {"braking from 50", 50.0f, 2, 0.0f, -1.0f, 10.0f},
      {"braking just above the floor", 10.5f, 0, 0.0f, -1.0f, 10.0f},
      {"gas and brake together", 60.0f, 2, 1.0f, -1.0f, 10.0f},
      {"coasting onto a cruise floor", 120.0f, 3, 0.0f, 0.0f, 80.0f},
  };
  for (const FloorCase& c : cases) {
    PathFollover& other = carfixture::BuildCar();
    carfixture::Follow(other, *road);
    other.BrakeForce = 200.0f;  // the harshest brake cannot push the car under the floor either
    Frames(1);
    other.Speed = c.startSpeed;
    other.currentGear = c.startGear;
    other.MotorInput = c.motor;
    other.brakeInput = c.brake;
    other.MinSpeed = c.minSpeed;
    for (int frame = 0; frame < 60 * carfixture::kFramesPerSecond; ++frame) {
      Frames(1);
      const float oneFrameOfDrag = other.Yigilma / static_cast<float>(other.currentGear + 1) / 60.0f;
      ASSERT_GE(other.Speed, c.minSpeed - oneFrameOfDrag - 1e-4f) << c.name << ", frame " << frame;
    }
    if (c.motor == 0.0f) {
      EXPECT_FLOAT_EQ(other.Speed, c.minSpeed) << c.name;
    }
    other.gameObject().SetActive(false);
  }
}

TEST_F(GearboxTest, AboveTopSpeedOnlyDragActsAndTheEngineQuietens) {
  Frames(1);
  car->Speed = 210.0f;
  car->currentGear = 4;
  car->MotorInput = 1.0f;
  car->soundVol = 1.0f;
  float previous = car->Speed;
  for (int frame = 0; frame < 30; ++frame) {
    Frames(1);
    EXPECT_LT(car->Speed, previous);
    previous = car->Speed;
  }
  EXPECT_NEAR(car->soundVol, 0.2f, 0.01f);
}

TEST_F(GearboxTest, EngineVolumeFollowsTheGasPedalWithAboutHalfASecondTimeConstant) {
  car->Speed = 50.0f;
  car->currentGear = 2;
  Frames(3 * carfixture::kFramesPerSecond);
  EXPECT_NEAR(car->soundVol, 0.2f, 0.01f);
  car->MotorInput = 1.0f;
  car->GearShiftTime = 0.0f;
  Frames(carfixture::kFramesPerSecond / 2);
  // 0.2 + 0.8 (1 - 1/e) after one time constant.
  EXPECT_NEAR(car->soundVol, 0.71f, 0.05f);
}

TEST_F(GearboxTest, ATopSpeedEqualToTheWindStartGivesNoWindInsteadOfNoNumber) {
  car->MaxSpeed = 30.0f;
  car->CabinSoundStartSpeed = 30.0f;
  car->MotorInput = 1.0f;
  Frames(1);
  car->Speed = 40.0f;
  Frames(30);
  EXPECT_EQ(car->WindSoundLevel, 0.0f);
  EXPECT_TRUE(std::isfinite(car->EngineRpm));
  EXPECT_TRUE(std::isfinite(car->soundPitcher));
}

TEST_F(GearboxTest, WindStartsAboveTheCabinSpeedAndReachesItsTopVolumeAtTopSpeed) {
  struct WindCase {
    float speed;
    float wind;
  };
  const WindCase cases[] = {{20.0f, 0.0f}, {30.0f, 0.0f}, {115.0f, 0.3f}, {200.0f, 0.6f}};
  Frames(1);
  car->MinSpeed = 0.0f;
  car->Yigilma = 0.0f;
  for (const WindCase& c : cases) {
    car->Speed = c.speed;
    Frames(1);
    EXPECT_NEAR(car->WindSoundLevel, c.wind, 1e-4f) << c.speed << " km/h";
  }
}

}  // namespace
