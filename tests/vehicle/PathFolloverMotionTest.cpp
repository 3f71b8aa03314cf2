// The player car's motion along the road: taking the first road, the nearest-sample search and the
// hand-over at the end of a path, the road edges and the scrape, and the shift back towards the origin.
#include <gtest/gtest.h>

#include <cmath>

#include "CarFixture.h"
#include "cabin/Engine.h"
#include "cabin/Log.h"
#include "cabin/PersistentStore.h"
#include "cabin/Scene.h"
#include "cabin/Time.h"
#include "cabin/audio/Audio.h"
#include "cabin/audio/AudioSource.h"
#include "cockpit/RadioHudControls.h"
#include "road/ProfileStore.h"
#include "road/RoadEngine.h"
#include "scenes/sound/SoundBank.h"
#include "store/StoreTestSupport.h"
#include "vehicle/PathFollover.h"

namespace {

using cabin::Vec3;

// Samples step by 0.01 in single precision, so they drift a little below the decimal values.
constexpr float kSample50 = 0.49999979f;
constexpr float kSample98 = 0.97999936f;
constexpr float kSampleBeforeLast = 0.98999935f;
constexpr float kLastSample = 0.99999934f;

// A drive of three straight segments: behind, under and ahead of the car. The road session's own
// start routine stays off so the window is exactly what each test sets up.
class CarOnRoadTest : public ::testing::Test {
 protected:
  CarOnRoadTest() {
    cabin::SetLogQuiet(true);
    store = cabin::PersistentStore::Open((dir.path() / "profile.sqlite").string());
    cabin::PersistentStore::SetCurrent(store.get());
    cabin::Audio::SetPaused(false);
    previous = &carfixture::BuildSegment("Previous", -500.0f, 2);
    current = &carfixture::BuildSegment("Current", 0.0f, 3);
    next = &carfixture::BuildSegment("Next", 500.0f, 4);
    cabin::SceneObject& roadObject = cabin::CreateObject("RoadEngine");
    road = &roadObject.AddComponent<RoadEngine>();
    road->SetEnabled(false);
    road->Roads = {previous, current, next};
    road->roadfloor = 0;
    road->roadceil = 3;
    road->PreviousRoad = previous;
    road->CurrentRoad = current;
    road->NextRoad = next;
  }
  ~CarOnRoadTest() override {
    cabin::PersistentStore::SetCurrent(nullptr);
    cabin::Audio::SetPaused(false);
    cabin::SetLogQuiet(false);
  }

  // Puts the three segments back where a fresh window has them.
  void ResetWindow() {
    previous->SetActive(true);
    previous->transform().SetPosition(Vec3(0.0f, 0.0f, -500.0f));
    current->transform().SetPosition(Vec3(0.0f, 0.0f, 0.0f));
    next->transform().SetPosition(Vec3(0.0f, 0.0f, 500.0f));
    road->PreviousRoad = previous;
    road->CurrentRoad = current;
    road->NextRoad = next;
  }

  // A car already following the current segment: it runs its first frame on the road centre at the
  // same z, then is put at position with the given speed, in the gear that speed belongs to.
  PathFollover& CarAt(const Vec3& position, float speed = 0.0f) {
    PathFollover& car = carfixture::BuildCar(Vec3(0.0f, 0.0f, position.z));
    carfixture::Follow(car, *current);
    engine.RunFrames(1);
    car.transform().SetPosition(position);
    car.Speed = speed;
    car.currentGear = GearFor(car, speed);
    return car;
  }
  static int GearFor(const PathFollover& car, float speed) {
    int g = 0;
    while (g < static_cast<int>(car.GearSpeedTopLimits.size()) && speed > car.GearSpeedTopLimits[g]) ++g;
    return g;
  }

  storetest::TempDir dir;
  std::unique_ptr<cabin::PersistentStore> store;
  cabin::Engine engine;
  cabin::SceneObject* previous = nullptr;
  cabin::SceneObject* current = nullptr;
  cabin::SceneObject* next = nullptr;
  RoadEngine* road = nullptr;
};

TEST_F(CarOnRoadTest, FirstFrameTakesTheCurrentRoadAndStandsStill) {
  PathFollover& car = carfixture::BuildCar(Vec3(0.0f, 0.0f, 10.0f));
  car.MotorInput = 1.0f;
  engine.RunFrames(1);
  ASSERT_EQ(car.myPath.size(), current->GetComponent<GetPath>()->Path.size());
  EXPECT_EQ(car.myPath.front(), current->GetComponent<GetPath>()->Path.front());
  EXPECT_EQ(car.laner, 3);
  EXPECT_EQ(car.transform().position(), Vec3(0.0f, 0.0f, 10.0f));
  EXPECT_EQ(car.Speed, 0.0f);

  engine.RunFrames(1);  // the first frame of motion raises the speed to the floor, at no distance yet
  EXPECT_FLOAT_EQ(car.Speed, 10.0f);
}

struct SampleCase {
  float z;
  float nearest;  // the sample the search must settle on
  bool handsOver;
};

TEST_F(CarOnRoadTest, NearestOfTheHundredAndOneSamplesHandsOverOnlyAtTheLastOne) {
  // The straight two-node path puts t at z / 500.
  const SampleCase cases[] = {
      {0.0f, 0.0f, false},
      {251.0f, kSample50, false},
      {490.0f, kSample98, false},
      {495.5f, kSampleBeforeLast, false},
      {498.0f, kLastSample, true},
      {520.0f, kLastSample, true},  // overshooting the end still finds the last sample
  };
  for (const SampleCase& c : cases) {
    ResetWindow();
    road->mydistance = 0.0f;
    PathFollover& car = carfixture::BuildCar(Vec3(0.0f, 0.0f, c.z));
    carfixture::Follow(car, *current);
    engine.RunFrames(1);  // standing: the search runs, the car covers no distance
    EXPECT_FLOAT_EQ(car.percent, c.nearest) << "z " << c.z;
    EXPECT_EQ(car.percent > 0.99f, c.handsOver) << "z " << c.z;

    const GetPath& ahead = *next->GetComponent<GetPath>();
    engine.RunFrames(1);
    const bool handedOver = car.myPath.front() == ahead.Path.front();
    EXPECT_EQ(handedOver, c.handsOver) << "z " << c.z;
    if (c.handsOver) {
      EXPECT_EQ(car.laner, 4) << "z " << c.z;
      EXPECT_EQ(road->mydistance, 1.0f) << "z " << c.z;
      EXPECT_NEAR(car.percent, (c.z - 500.0f) / 500.0f, 0.006f) << "z " << c.z;  // searched on the new path
    }
    car.gameObject().SetActive(false);
  }
}

struct EdgeCase {
  int lanes;
  float x;  // the car's sideways position, metres right of the road centre
  float limit;
  float direction;  // 0: no scrape
};

TEST_F(CarOnRoadTest, PastTheLaneLimitTheCarScrapesBackTowardsTheRoad) {
  const EdgeCase cases[] = {
      {2, 3.1f, 3.0f, -1.0f}, {2, -3.1f, 3.0f, +1.0f}, {2, 2.9f, 3.0f, 0.0f},
      {3, 5.1f, 5.0f, -1.0f}, {3, -4.9f, 5.0f, 0.0f},  {4, -6.95f, 6.75f, +1.0f},
      {4, 6.7f, 6.75f, 0.0f}, {5, 3.2f, 3.0f, -1.0f},  {1, -2.9f, 3.0f, 0.0f},
  };
  for (const EdgeCase& c : cases) {
    current->GetComponent<GetPath>()->laner = c.lanes;
    PathFollover& car = CarAt(Vec3(c.x, 0.0f, 100.0f), 50.0f);
    car.laner = c.lanes;
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(car.roadlimit, c.limit) << c.lanes << " lanes, x " << c.x;
    if (c.direction == 0.0f) {
      EXPECT_FALSE(car.SteerCover) << c.lanes << " lanes, x " << c.x;
      EXPECT_GT(car.Speed, 49.9f) << c.lanes << " lanes, x " << c.x;
    } else {
      EXPECT_TRUE(car.SteerCover) << c.lanes << " lanes, x " << c.x;
      EXPECT_EQ(car.KacmaYonu, c.direction) << c.lanes << " lanes, x " << c.x;
      EXPECT_EQ(car.steerInput, 0.0f);
      const float lost = 50.0f - car.Speed;
      EXPECT_GE(lost, 5.0f) << c.lanes << " lanes, x " << c.x;
      EXPECT_LE(lost, 14.1f) << c.lanes << " lanes, x " << c.x;
    }
    car.gameObject().SetActive(false);
  }
}

TEST_F(CarOnRoadTest, ScrapeRecoverySteersBackAtSevenMetresASecondAndThenLetsGo) {
  current->GetComponent<GetPath>()->laner = 2;
  PathFollover& car = CarAt(Vec3(-3.05f, 0.0f, 100.0f), 150.0f);
  car.laner = 2;
  int frames = 0;
  engine.RunFrames(1);
  ASSERT_TRUE(car.SteerCover);
  ASSERT_EQ(car.KacmaYonu, +1.0f);
  while (car.SteerCover && frames < 60) {
    const float x = car.transform().position().x;
    const float steer = car.steerInput;
    engine.RunFrames(1);
    ++frames;
    if (car.SteerCover && std::fabs(car.steerInput) < 0.75f) {
      // Sideways at 7 m/s per unit of steering whatever the speed (the speed here is far higher).
      const float blended = steer + (1.0f - steer) * (10.0f / 60.0f);
      EXPECT_NEAR(car.transform().position().x - x, blended * 7.0f / 60.0f, 2e-3f) << "frame " << frames;
    }
  }
  EXPECT_FALSE(car.SteerCover);
  EXPECT_GE(car.steerInput, 0.75f);
  EXPECT_LT(frames, 30);
  EXPECT_GT(car.transform().position().x, -3.0f);
}

TEST_F(CarOnRoadTest, AScrapeSoundsOnceAtARandomPitchWhileTheCarGrindsAlong) {
  PathFollover& car = CarAt(Vec3(0.0f, 0.0f, 100.0f), 60.0f);
  cabin::AudioSource& impact =
      cabin::CreateObject("Impact", &car.gameObject()).AddComponent<cabin::AudioSource>();
  impact.clip = SoundBank::Get(Sound::Impact);
  car.ImpactSound = &impact;
  car.transform().SetPosition(Vec3(5.6f, 0.0f, 100.0f));  // past the 3-lane limit
  engine.RunFrames(1);
  ASSERT_TRUE(impact.isPlaying());
  EXPECT_GE(impact.pitch, 0.8f);
  EXPECT_LE(impact.pitch, 1.2f);
  engine.RunFrames(2);
  ASSERT_TRUE(car.SteerCover);
  // Still scraping, but the sound already playing runs on instead of starting again.
  EXPECT_GT(impact.time(), 2.5 / 60.0);
}

TEST_F(CarOnRoadTest, CruiseControlIsSwitchedOffByAScrapeWhenTheHudAnswers) {
  PathFollover& car = CarAt(Vec3(5.5f, 0.0f, 100.0f), 80.0f);
  car.MinSpeed = 80.0f;
  engine.RunFrames(1);  // no "Canvas" yet: the scrape happens and nothing else breaks
  EXPECT_TRUE(car.SteerCover);
  EXPECT_EQ(car.MinSpeed, 80.0f);

  cabin::CreateObject("Canvas").AddComponent<RadioHudControls>();
  car.transform().SetPosition(Vec3(5.5f, 0.0f, 110.0f));
  engine.RunFrames(2);  // the HUD starts, then the scrape reaches it
  EXPECT_EQ(car.MinSpeed, 10.0f);
}

struct SidewaysCase {
  float steer;
  float speed;
  float metresPerSecond;
};

TEST_F(CarOnRoadTest, SteeringMovesTheCarSidewaysInProportionToItsSpeed) {
  const SidewaysCase cases[] = {
      {1.0f, 90.0f, 25.0f / 4.5f}, {-0.5f, 36.0f, -10.0f / 9.0f}, {0.0f, 120.0f, 0.0f}};
  for (const SidewaysCase& c : cases) {
    PathFollover& car = CarAt(Vec3(0.0f, 0.0f, 100.0f), c.speed);
    car.steerInput = c.steer;
    const float x = car.transform().position().x;
    engine.RunFrames(1);
    EXPECT_NEAR((car.transform().position().x - x) * 60.0f, c.metresPerSecond, 1e-3f) << "steer " << c.steer;
    car.gameObject().SetActive(false);
  }
}

TEST_F(CarOnRoadTest, HeightIsCappedAboveTheRoadButNeverRaised) {
  struct HeightCase {
    float y;
    float expected;
  };
  const HeightCase cases[] = {{2.0f, 0.05f}, {0.05f, 0.05f}, {-0.3f, -0.3f}};
  for (const HeightCase& c : cases) {
    PathFollover& car = CarAt(Vec3(0.0f, c.y, 100.0f), 0.0f);
    engine.RunFrames(1);
    EXPECT_NEAR(car.transform().position().y, c.expected, 1e-5f) << "from " << c.y;
    car.gameObject().SetActive(false);
  }
}

TEST_F(CarOnRoadTest, FollowsABendWithoutRollingOrTouchingTheEdges) {
  cabin::SceneObject& bent = carfixture::BuildSegment("Bent", 0.0f, 2, 6, 8.0f);
  PathFollover& car = carfixture::BuildCar(Vec3(0.0f, 0.0f, 0.5f));
  carfixture::Follow(car, bent);
  car.MotorInput = 1.0f;
  road->SetEnabled(false);
  road->gameObject().SetActive(false);  // this one has no road session: no hand-over, no recentring
  engine.RunFrames(1);
  for (int frame = 0; frame < 60 * 25 && car.percent < 0.97f; ++frame) {
    engine.RunFrames(1);
    ASSERT_FALSE(car.SteerCover) << "scraped at t " << car.percent;
    ASSERT_NEAR(car.transform().right().y, 0.0f, 1e-5f);
  }
  EXPECT_GE(car.percent, 0.97f);
}

struct RecentreCase {
  int mute;
  bool pausedAfter;
};

TEST_F(CarOnRoadTest, RecentringShiftsCarAndRoadTogetherOncePerSegment) {
  const RecentreCase cases[] = {{0, false}, {1, true}};
  for (const RecentreCase& c : cases) {
    ProfileStore::SetInt(ProfileKey::Mute, c.mute);
    cabin::Audio::SetPaused(false);
    ResetWindow();
    PathFollover& car = CarAt(Vec3(1.0f, 0.0f, 260.0f), 0.0f);
    ASSERT_GT(car.percent, 0.5f);
    const Vec3 carPosition = car.transform().position();

    engine.RunFrames(1);
    EXPECT_FALSE(previous->activeSelf()) << "mute " << c.mute;
    EXPECT_EQ(car.transform().parent(), nullptr);
    EXPECT_NEAR(current->transform().position().z, -500.0f, 1e-3f);
    EXPECT_NEAR(next->transform().position().z, 0.0f, 1e-3f);
    EXPECT_NEAR(car.transform().position().z, carPosition.z - 500.0f, 1e-3f);
    EXPECT_NEAR(car.transform().position().x, carPosition.x, 1e-3f);
    EXPECT_EQ(cabin::Audio::paused(), c.pausedAfter) << "mute " << c.mute;

    engine.RunFrames(60);  // past z = 0 no more
    EXPECT_NEAR(current->transform().position().z, -500.0f, 1e-3f);
    car.gameObject().SetActive(false);
  }
}

}  // namespace
