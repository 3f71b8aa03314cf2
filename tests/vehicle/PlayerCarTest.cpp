// The drive scene's player car as built: what the rest of the game finds on it, and how it drives.
#include <gtest/gtest.h>

#include <cmath>

#include "CarFixture.h"
#include "cabin/Engine.h"
#include "cabin/Log.h"
#include "cabin/Physics.h"
#include "cabin/Scene.h"
#include "cabin/audio/AudioSource.h"
#include "cabin/render/Camera.h"
#include "radio/HudnRadio.h"
#include "scenes/PlayerCarBuilder.h"
#include "vehicle/PathFollover.h"

namespace {

class PlayerCarTest : public ::testing::Test {
 protected:
  PlayerCarTest() {
    cabin::SetLogQuiet(true);  // no road session in these scenes
    // A straight road of 5 km, so a minute at top speed never reaches its end.
    road = &carfixture::BuildSegment("Road", 0.0f, 3, 2);
    road->transform().SetLocalScale(cabin::Vec3(1.0f, 1.0f, 10.0f));
    carObject = &BuildPlayerCar(nullptr, cabin::Vec3(0.0f, 0.0f, 1.0f));
    car = carObject->GetComponent<PathFollover>();
    carfixture::Follow(*car, *road);
  }
  ~PlayerCarTest() override { cabin::SetLogQuiet(false); }

  // Seconds of simulated frames until pred holds (-1 when it never does within limitSeconds).
  template <typename Pred>
  double SecondsUntil(Pred pred, double limitSeconds) {
    for (int frame = 1; frame <= limitSeconds * 60.0; ++frame) {
      engine.RunFrames(1);
      if (pred()) return frame / 60.0;
    }
    return -1.0;
  }

  cabin::Engine engine;
  cabin::SceneObject* road = nullptr;
  cabin::SceneObject* carObject = nullptr;
  PathFollover* car = nullptr;
};

TEST_F(PlayerCarTest, CarriesWhatTheDriveLooksUp) {
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(cabin::FindWithTag("Player"), carObject);
  EXPECT_NE(carObject->GetComponent<cabin::Rigidbody>(), nullptr);
  const cabin::BoxCollider* body = carObject->GetComponent<cabin::BoxCollider>();
  ASSERT_NE(body, nullptr);
  EXPECT_FALSE(body->isTrigger);

  cabin::Camera* eye = cabin::Camera::main();
  ASSERT_NE(eye, nullptr);
  EXPECT_TRUE(eye->gameObject().CompareTag("MainCamera"));
  EXPECT_TRUE(eye->transform().IsChildOf(carObject->transform()));
  // The driver sits inside the body, looking ahead along the road.
  const cabin::Vec3 local = carObject->transform().InverseTransformPoint(eye->transform().position());
  EXPECT_LT(std::fabs(local.x), 0.9f);
  EXPECT_GT(local.y, 0.9f);
  EXPECT_LT(local.y, 1.45f);
  EXPECT_GT(eye->transform().forward().z, 0.95f);

  ASSERT_TRUE(car->VerticalRotator);
  ASSERT_TRUE(car->HorRotator);
  EXPECT_TRUE(car->VerticalRotator->transform().IsChildOf(carObject->transform()));
}

TEST_F(PlayerCarTest, SteeringTurnsTheWheelClockwiseForRightAsTheDriverSeesIt) {
  engine.RunFrames(1);
  car->steerInput = 0.4f;  // a third of a turn or so, so the top of the wheel stays up
  engine.RunFrames(60);
  const HudnRadio* dashboard = carObject->GetComponent<HudnRadio>();
  ASSERT_NE(dashboard, nullptr);
  ASSERT_TRUE(dashboard->Steering);
  EXPECT_NEAR(dashboard->Steering->transform().localEulerAngles().z, 0.4f * dashboard->MaxSteerAngle, 0.5f);
  // The top of the wheel (the rim's local +z, where its pale mark sits) has swung to the driver's right.
  const cabin::Transform& rim = *dashboard->Steering->transform().GetChild(0);
  const cabin::Vec3 top = rim.TransformDirection(cabin::Vec3(0.0f, 0.0f, 1.0f));
  EXPECT_GT(top.y, 0.0f);
  EXPECT_GT(glm::dot(top, carObject->transform().right()), 0.5f);
  // The road wheels turn the same way about the vertical.
  EXPECT_NEAR(car->VerticalRotatorVal, 0.4f * car->VerticalRotatorLimit, 0.5f);
  const cabin::Vec3 ahead =
      car->VerticalRotator->transform().TransformDirection(cabin::Vec3(0.0f, 0.0f, 1.0f));
  EXPECT_GT(glm::dot(ahead, carObject->transform().right()), 0.1f);
}

TEST_F(PlayerCarTest, EngineWindAndGearSoundsFollowTheCar) {
  car->MotorInput = 1.0f;
  ASSERT_GT(SecondsUntil([&] { return car->currentGear == 1; }, 5.0), 0.0);
  ASSERT_TRUE(car->GearSound);
  EXPECT_TRUE(car->GearSound->isPlaying()) << "the shift clicks";

  SecondsUntil([&] { return car->Speed > 60.0f; }, 20.0);
  for (cabin::AudioSource* running :
       {car->engineSoundTurbo.Get(), car->engineSoundCabin.Get(), car->WindSound.Get()}) {
    ASSERT_NE(running, nullptr);
    EXPECT_TRUE(running->isPlaying());
    EXPECT_TRUE(running->loop);
  }
  EXPECT_FLOAT_EQ(car->engineSoundTurbo->pitch, car->soundPitcher);
  EXPECT_FLOAT_EQ(car->engineSoundTurbo->volume, car->soundVol);
  EXPECT_FLOAT_EQ(car->engineSoundCabin->pitch, car->CabinSoundPithcer);
  EXPECT_FLOAT_EQ(car->engineSoundCabin->volume, car->CabinSoundLevel);
  EXPECT_GT(car->WindSound->volume, 0.0f) << "above the wind's start speed";
  ASSERT_TRUE(car->ImpactSound);
  EXPECT_FALSE(car->ImpactSound->isPlaying());
}

TEST_F(PlayerCarTest, BrakingFromHundredToTheFloorTakesThreeToFiveSeconds) {
  car->MotorInput = 1.0f;
  ASSERT_GT(SecondsUntil([&] { return car->Speed >= 100.0f; }, 30.0), 0.0);
  car->MotorInput = 0.0f;
  car->brakeInput = -1.0f;
  const double toFloor = SecondsUntil([&] { return car->Speed <= car->MinSpeed; }, 30.0);
  EXPECT_GE(toFloor, 3.0);
  EXPECT_LE(toFloor, 5.0);
  SecondsUntil([] { return false; }, 2.0);
  EXPECT_FLOAT_EQ(car->Speed, 10.0f) << "the car keeps rolling at the floor";
}

}  // namespace
