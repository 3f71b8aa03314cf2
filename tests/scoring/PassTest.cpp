// Passes: which contacts count, what a pass pays at which speed, and the label it shows.
#include <cmath>

#include "ScoringFixture.h"

using namespace cabin;
using namespace scoringfixture;

namespace {

TEST_F(ScoringTest, APassPaysATenthOfTheSpeedAboveOneHundredAndAlwaysCountsAndJolts) {
  struct Case {
    float speed;
    float side;  // where the passed car is: -1 left, +1 right
    int points;
  };
  const Case cases[] = {
      {100.0f, 1.0f, 0}, {100.5f, 1.0f, 10}, {137.5f, -1.0f, 13}, {199.9f, 1.0f, 19}, {40.0f, -1.0f, 0}};
  ProfileStore::SetInt(ProfileKey::Budget, 1000);
  int passes = 0, paid = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    player->Speed = c.speed;
    AIC& car = ParkedCar(3.4f * c.side);
    Settle();
    ++passes;
    paid += c.points;
    EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Pass), passes);
    EXPECT_EQ(hud->shakes, passes);
    EXPECT_EQ(collector->totalPoint, paid);
    EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Budget), 1000 + paid);
    // Once by the collector and once by the road session.
    EXPECT_EQ(ProfileStore::GetInt(ProfileKey::PointTotal), 2 * paid);
    EXPECT_EQ(road.engine->totalPTS, paid);
    EXPECT_EQ(ScoringStats::passes, passes);
    EXPECT_EQ(ScoringStats::passPoints, paid);
    if (c.points > 0) {
      EXPECT_EQ(collector->point, c.points);
      PointObj* label = ShownLabel();
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->myText->text, std::to_string(c.points));
      EXPECT_EQ(label->childText->text, std::to_string(c.points));
      EXPECT_FLOAT_EQ(label->transform().localPosition().x, 250.0f * c.side);
      EXPECT_NEAR(label->transform().localPosition().y, 0.0f, 1.0f);  // it started rising
    } else {
      EXPECT_EQ(ShownLabels(), 0);
    }
    // Staying beside the car is one pass; the label is gone after its second.
    engine.RunFrames(70);
    EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Pass), passes);
    EXPECT_EQ(ShownLabels(), 0);
    Away(car);
    Destroy(car.gameObject());
  }
}

TEST_F(ScoringTest, OnlyATrafficCarsBodyCountsNotItsSensorsOrScenery) {
  player->Speed = 150.0f;
  // Seven metres out only the car's left side sensor reaches into the right detector.
  AIC& car = ParkedCar(7.0f);
  SceneObject& post = CreateObject("Lamp post");
  post.transform().SetPosition(player->transform().position() + Vec3(-2.6f, 0.0f, 0.0f));
  post.AddComponent<BoxCollider>().size = Vec3(0.3f, 5.0f, 0.3f);
  SceneObject& zone = CreateObject("Sensor-like volume");
  zone.transform().SetPosition(player->transform().position() + Vec3(2.6f, 0.0f, 0.0f));
  zone.AddComponent<Rigidbody>();
  auto& box = zone.AddComponent<BoxCollider>();
  box.isTrigger = true;
  box.size = Vec3(1.0f);
  Settle();
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Pass), 0);
  EXPECT_EQ(collector->totalPoint, 0);
  EXPECT_EQ(hud->shakes, 0);

  car.transform().SetPosition(player->transform().position() + Vec3(3.4f, 0.0f, 0.0f));
  Settle();
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Pass), 1);
  EXPECT_EQ(collector->totalPoint, 15);
}

TEST_F(ScoringTest, ACarTwoLanesOverOrInTheSameLaneAheadIsNoPass) {
  player->Speed = 150.0f;
  AIC& far = ParkedCar(6.8f);
  AIC& ahead = ParkedCar(0.0f);
  ahead.transform().SetPosition(player->transform().position() + Vec3(0.0f, 0.0f, 8.0f));
  Settle();
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Pass), 0);
  (void)far;
}

TEST_F(ScoringTest, LabelsRiseFadeOverASecondAndGoBackToThePool) {
  const int children = canvasObject().transform().childCount();
  player->Speed = 120.0f;
  collector->EarnPoint(1);
  PointObj* label = ShownLabel();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->a, 1.0f);
  engine.RunFrames(30);
  EXPECT_NEAR(label->a, 0.5f, 1e-3f);
  EXPECT_NEAR(label->transform().localPosition().y, 15.0f * 0.5f, 1e-3f);
  EXPECT_NEAR(label->myText->color.w, label->a, 1e-6f);
  EXPECT_NEAR(label->childText->color.w, label->a, 1e-6f);
  engine.RunFrames(30);
  EXPECT_NEAR(label->a, 0.0f, 1e-3f);
  engine.RunFrames(2);
  EXPECT_FALSE(label->gameObject().activeSelf());

  // Twenty labels in twenty frames: the pool serves them all by taking the oldest again, so the eight
  // shown are the last eight, and nothing is created.
  for (int i = 0; i < 20; ++i) {
    collector->EarnPoint(i % 2 == 0 ? -1 : 1);
    engine.RunFrames(1);
  }
  EXPECT_EQ(ShownLabels(), 8);
  EXPECT_EQ(canvasObject().transform().childCount(), children);
  for (int i = 0; i < canvasObject().transform().childCount(); ++i)
    if (auto* other = canvasObject().transform().GetChild(i)->gameObject().GetComponent<PointObj>()) {
      EXPECT_GT(other->a, 1.0f - 8.5f / 60.0f);
    }
}

}  // namespace
