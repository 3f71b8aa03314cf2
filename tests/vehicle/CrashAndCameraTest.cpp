// The player car's crash, camera effects and headlight flash in the real drive scene: what a touch
// of traffic, an accident prop, scenery or the road edge does, when the crash screen comes (also
// with the sound muted), the field of view and vignette at each quality, and the flash beam.
#include <gtest/gtest.h>

#include <cmath>

#include "cabin/CameraShaker.h"
#include "cabin/Engine.h"
#include "cabin/Physics.h"
#include "cabin/Scene.h"
#include "cabin/Time.h"
#include "cabin/audio/AudioSource.h"
#include "cabin/render/Camera.h"
#include "cabin/render/ColorGrading.h"
#include "cockpit/RadioHudControls.h"
#include "cockpit/shakeControl.h"
#include "road/ProfileStore.h"
#include "road/RoadEngine.h"
#include "road/SceneContract.h"
#include "scenes/PlayScene.h"
#include "support/DriveSession.h"
#include "traffic/AIC.h"
#include "vehicle/PathFollover.h"

using namespace cabin;

namespace {

// Loads the real play scene, sets the car's public fields or calls its handlers directly, then
// runs frames and reads the outcome from the HUD, the shaker, the camera or the traffic. Start has
// to be called before any of the fixture's pointers are used. Durations are turned into frame
// counts at 60 a second, and waits for the crash screen are bounded by a frame limit.
constexpr int kFps = 60;

class CrashAndCameraTest : public ::testing::Test {
 protected:
  // Called by each test instead of from SetUp, so that a test can store a setting before the scene
  // loads, as the mute test does. A failed ASSERT in here leaves only this method and the pointers
  // stay null.
  void Start() {
    ASSERT_TRUE(engine.world().LoadNow(kPlaySceneIndex));
    engine.RunFrames(12);
    hud = Find(ObjectName::Canvas)->GetComponent<RadioHudControls>();
    shaker = Find(ObjectName::Canvas)->GetComponent<shakeControl>();
    road = Find(ObjectName::RoadEngine)->GetComponent<RoadEngine>();
    car = FindWithTag(Tag::Player)->GetComponent<PathFollover>();
  }
  // The first traffic car that is on, and its body (which carries its collider).
  AIC* ATrafficCar() const {
    // Looks at the first CarLimit entries and skips those that are gone or switched off. The
    // result is null when no car is on.
    for (int i = 0; i < road->CarLimit; ++i)
      if (SceneObject* o = road->TrafficCars[static_cast<size_t>(i)].Get(); o && o->activeInHierarchy())
        return o->GetComponent<AIC>();
    return nullptr;
  }
  // Switches the traffic off, so a long stretch of driving meets nothing.
  void EmptyRoad() const {
    for (const Ref<SceneObject>& t : road->TrafficCars)
      if (t) t->SetActive(false);
  }
  Collision ContactWith(SceneObject& other) const {
    Collision c;
    c.gameObject = &other;
    return c;
  }
  // Frames until the crash screen opens (or the limit).
  int FramesUntilCrashScreen(int limit) {
    // Counts from 1, so the result is the number of frames run up to and including the one that
    // opened the screen, or -1 if the limit passed without it.
    for (int frame = 1; frame <= limit; ++frame) {
      engine.RunFrames(1);
      if (hud->crashScreenShown()) return frame;
    }
    return -1;
  }
  // Rounded up to whole frames: a clip of 1.01 seconds makes 60.6 and so 61. Needs Start, since
  // the clip belongs to the loaded car.
  int ImpactFrames() const { return static_cast<int>(std::ceil(car->ImpactSound->clip->length() * kFps)); }

  // Declared before the engine, so it is constructed first and destroyed after it.
  DriveSession session;
  Engine engine;
  RadioHudControls* hud = nullptr;
  shakeControl* shaker = nullptr;
  RoadEngine* road = nullptr;
  PathFollover* car = nullptr;
};

TEST_F(CrashAndCameraTest,
       TouchingTrafficAt120HalvesTheSpeedShakesSwitchesCruiseOffAndOpensTheScreenAfterTheSound) {
  Start();
  AIC* traffic = ATrafficCar();
  ASSERT_NE(traffic, nullptr);
  car->Speed = 120.0f;
  car->MinSpeed = 120.0f;  // cruise control on
  // Calling the handler directly needs no physics step, so the checks up to the wait see the car
  // exactly as the contact left it, before a frame has run.
  car->OnCollisionEnter(ContactWith(traffic->gameObject()));
  EXPECT_FLOAT_EQ(car->Speed, 60.0f);
  EXPECT_TRUE(car->crashing);
  EXPECT_EQ(car->MinSpeed, 10.0f) << "cruise control off";
  ASSERT_NE(shaker->lastOneOff(), nullptr) << "the camera is shaken";
  EXPECT_TRUE(car->ImpactSound->isPlaying());
  EXPECT_FALSE(hud->crashScreenShown()) << "not before the impact sound has played";
  const int frames = FramesUntilCrashScreen(5 * kFps);
  EXPECT_NEAR(frames, ImpactFrames(), 2) << "the screen opens as the sound ends";
  EXPECT_FALSE(car->crashing);
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(CrashAndCameraTest, WhatTheCarTouchesDecidesWhetherItCrashes) {
  Start();
  SceneObject& prop = CreateObject("accident prop");
  prop.SetTag(Tag::AccidentZone);
  SceneObject& barrier = CreateObject("barrier");
  const struct {
    SceneObject* other;
    bool crashes;
  } cases[] = {{&ATrafficCar()->gameObject(), true}, {&prop, true}, {&barrier, false}, {nullptr, false}};
  for (const auto& c : cases) {
    // A crash leaves the flag set and the speed halved, so both are put back for each case. No
    // frame runs inside the loop, and the crash screen cannot come in between.
    car->crashing = false;
    car->Speed = 80.0f;
    Collision contact;
    contact.gameObject = c.other;
    car->OnCollisionEnter(contact);
    EXPECT_EQ(car->crashing, c.crashes) << (c.other ? c.other->name() : "nothing");
    EXPECT_FLOAT_EQ(car->Speed, c.crashes ? 40.0f : 80.0f);
  }
}

TEST_F(CrashAndCameraTest, APhysicalContactWithATrafficCarCrashes) {
  Start();
  AIC* traffic = ATrafficCar();
  ASSERT_NE(traffic, nullptr);
  // Put the player's car where the traffic car's body is: the next physics step finds the overlap.
  car->transform().SetPosition(traffic->CarChildObject->transform().position());
  engine.RunFrames(2);
  // The flag is cleared when the screen opens, so either of the two proves the crash.
  EXPECT_TRUE(car->crashing || hud->crashScreenShown());
}

TEST_F(CrashAndCameraTest, AScrapePlaysTheImpactButNeverOpensTheCrashScreen) {
  Start();
  car->Speed = 90.0f;
  const Vec3 at = car->transform().position();
  // Moves the car sideways by the road limit plus 3, enough to end up past the edge in one step.
  car->transform().SetPosition(at + car->transform().right() * (car->roadlimit + 3.0f));
  engine.RunFrames(1);
  EXPECT_TRUE(car->SteerCover) << "it scraped";
  EXPECT_EQ(FramesUntilCrashScreen(3 * kFps), -1);
  EXPECT_FALSE(car->crashing);
}

TEST_F(CrashAndCameraTest, WithTheSoundMutedTheCrashScreenStillComesAfterTheImpactsLength) {
  // Stored ahead of Start so that the scene already loads muted.
  ProfileStore::SetInt(ProfileKey::Mute, 1);
  Start();
  car->OnCollisionEnter(ContactWith(ATrafficCar()->gameObject()));
  EXPECT_TRUE(car->ImpactSound->isPlaying());
  const int frames = FramesUntilCrashScreen(10 * kFps);
  EXPECT_TRUE(car->ImpactSound->isPlaying()) << "the paused sound never ends by itself";
  // The source still reports playing after the screen has opened, so the wait cannot hang on the
  // sound finishing; it has to match the clip's length.
  EXPECT_NEAR(frames, ImpactFrames(), 2);
}

struct QualityCase {
  int qual;
  bool fieldOfView;
  bool vignette;
};

TEST_F(CrashAndCameraTest, CameraEffectsFollowTheQuality) {
  Start();
  // Each quality takes four seconds of driving, and a collision on the way would halve the speed
  // and open the crash screen.
  EmptyRoad();
  Camera* camera = Camera::main();
  ColorGrading* grading = camera->GetComponent<ColorGrading>();
  ASSERT_NE(grading, nullptr);
  for (const QualityCase c :
       {QualityCase{0, false, false}, QualityCase{1, true, false}, QualityCase{2, true, true}}) {
    car->qual = c.qual;
    // Both values are reset for every quality, because the round before leaves them changed and
    // the checks below measure from 60 and 0.
    camera->fieldOfView = 60.0f;
    grading->vignetteIntensity = 0.0f;
    car->MotorInput = 1.0f;
    car->Speed = 50.0f;
    engine.RunFrames(kFps);
    EXPECT_EQ(camera->fieldOfView > 60.5f, c.fieldOfView) << "quality " << c.qual;
    EXPECT_LE(camera->fieldOfView, 65.0f);
    EXPECT_EQ(grading->vignetteIntensity > 0.01f, c.vignette) << "quality " << c.qual;
    EXPECT_LE(grading->vignetteIntensity, 0.25f);
    car->MotorInput = 0.0f;
    car->brakeInput = -1.0f;
    engine.RunFrames(3 * kFps);
    car->brakeInput = 0.0f;
    if (c.fieldOfView) {
      EXPECT_LT(camera->fieldOfView, 58.0f) << "braking narrows it towards 55";
    }
  }
  // Off the throttle the vignette fades at twice the rate it builds at: two steps of dt a frame.
  grading->vignetteIntensity = 0.2f;
  engine.RunFrames(1);
  // The loop ended on quality 2 with throttle and brake released, so the vignette is active and
  // fading: 0.2 - 2/60 is about 0.167 after one frame.
  EXPECT_NEAR(grading->vignetteIntensity, 0.2f - 2.0f / kFps, 1e-4f);
}

TEST_F(CrashAndCameraTest, TheFlashLightsTheBeamAndAsksTheCarAheadToMakeWay) {
  Start();
  SceneObject* beam = Find(ObjectName::Farlar);
  EXPECT_EQ(beam, nullptr) << "hidden until a flash";
  // Find returns nothing for the hidden beam, so the test reaches it through the car's own
  // reference.
  ASSERT_TRUE(car->Farlar);
  // The player straight behind a traffic car, in its lane.
  AIC* traffic = ATrafficCar();
  ASSERT_NE(traffic, nullptr);
  const Vec3 body = traffic->CarChildObject->transform().position();
  // Same x as the traffic car's body and 15 behind it along z, keeping the player's own height.
  car->transform().SetPosition(Vec3(body.x, car->transform().position().y, body.z - 15.0f));
  car->Flashing();
  engine.RunFrames(1);
  EXPECT_TRUE(car->Farlar->activeSelf());
  EXPECT_TRUE(traffic->changingLane || traffic->hazardtimer > 0.0f) << "the car ahead makes way";
  // Fifteen more frames, a quarter of a second, after the one that showed the beam lit.
  engine.RunFrames(static_cast<int>(0.25f * kFps));
  EXPECT_FALSE(car->flash);
  EXPECT_FALSE(car->Farlar->activeSelf()) << "the beam goes out with the flash";
}

struct ShakeCase {
  float speed;
  float magnitude;
  float roughness;
};

TEST_F(CrashAndCameraTest, TheRunningShakeFollowsTheSpeedAndTheJoltsCrossItsValues) {
  Start();
  for (const ShakeCase c :
       {ShakeCase{0.0f, 0.0f, 0.0f}, ShakeCase{100.0f, 0.025f, 1.0f}, ShakeCase{200.0f, 0.05f, 2.0f}}) {
    car->Speed = c.speed;
    // Updating the shaker by hand, without running a frame, keeps the car from changing the speed
    // just set. The expected values follow speed / 4000 for magnitude and speed / 100 for
    // roughness: 100 gives 0.025 and 1.
    shaker->Update();
    ASSERT_NE(shaker->shake, nullptr);
    EXPECT_FLOAT_EQ(shaker->shake->magnitude, c.magnitude) << c.speed;
    EXPECT_FLOAT_EQ(shaker->shake->roughness, c.roughness) << c.speed;
  }
  shaker->ShakeOnce();  // at 200 km/h: strength from the roughness, roughness from the magnitude
  ASSERT_NE(shaker->lastOneOff(), nullptr);
  // The running shake has magnitude 0.05 and roughness 2 at this speed; doubled and swapped they
  // give 2 x 2 = 4 and 2 x 0.05 = 0.1.
  EXPECT_FLOAT_EQ(shaker->lastOneOff()->magnitude, 4.0f);
  EXPECT_FLOAT_EQ(shaker->lastOneOff()->roughness, 0.1f);

  car->Speed = 100.0f;
  shaker->Update();
  shaker->ShakeCrash();
  const ShakeInstance* crash = shaker->lastOneOff();
  // The crash jolt uses a factor of 4. At 100 km/h that gives 4 x 1 = 4 and 4 x 0.025 = 0.1, the
  // same numbers as the single jolt at 200.
  EXPECT_FLOAT_EQ(crash->magnitude, 4.0f);
  EXPECT_FLOAT_EQ(crash->roughness, 0.1f);
  engine.RunFrames(static_cast<int>(1.9f * kFps));
  EXPECT_TRUE(crash->active()) << "it fades out over two seconds";
  // Brings the total to about 2.3 seconds, past the end of the fade, where the check before stood
  // at 1.9.
  engine.RunFrames(static_cast<int>(0.4f * kFps));
  EXPECT_FALSE(crash->active());
}

}  // namespace
