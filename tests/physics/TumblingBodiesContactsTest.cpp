// Bodies built like traffic cars (a root with a Rigidbody, a hull and sensors below it, one sensor
// two levels down) turn, tilt, stretch and jump about at random among turned and scaled static zones.
// Every contact of every step, with each crash's point and normal, is checked against the journal in
// tests/data/physics/tumbling-bodies.txt. It was written from the step as it stood before its broad
// phase took any shortcut, so any shortcut must report exactly the same, in the same order.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "ContactLog.h"
#include "cabin/Engine.h"
#include "cabin/Physics.h"
#include "cabin/Scene.h"

using namespace cabin;
using namespace physics_test;
using Journal = std::vector<std::string>;

namespace {

class Dice {
 public:
  int Below(int n) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<int>((state_ >> 33) % static_cast<uint64_t>(n));
  }
  float Between(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Below(1001)) / 1000.0f; }

 private:
  uint64_t state_ = 77;
};

Quat Turn(float yaw, float tilt) {
  return glm::angleAxis(glm::radians(yaw), Vec3(0, 1, 0)) * glm::angleAxis(glm::radians(tilt), Vec3(1, 0, 0));
}

std::string Name(const char* what, int i) { return std::string(what).append(std::to_string(i)); }

Journal Tumble() {
  journal.clear();
  Engine engine;
  Dice dice;
  for (int i = 0; i < 8; ++i) {
    SceneObject& zone = Thing(Name("zone", i), Vec3(dice.Between(-30, 30), 0, dice.Between(-30, 30)));
    zone.transform().SetRotation(Turn(dice.Between(0, 90), 0));
    zone.transform().SetLocalScale(Vec3(dice.Between(0.5f, 3), 1, dice.Between(0.5f, 3)));
    if (i % 2)
      Box(zone, Vec3(dice.Between(1, 4), 2, dice.Between(1, 4)), i % 4 == 1);
    else
      Sphere(zone, dice.Between(0.5f, 3), i % 4 == 0);
  }
  std::vector<SceneObject*> cars;
  for (int i = 0; i < 12; ++i) {
    SceneObject& car = Body(Name("car", i), Vec3(0));
    SceneObject& hull = Thing(Name("hull", i), Vec3(0, 0.5f, 0), &car);
    Sphere(hull, dice.Between(0.6f, 1.5f));
    hull.AddComponent<CrashLog>().decimals = 4;
    SceneObject& front = Thing(Name("front", i), Vec3(0, 0.5f, 6), &car);
    Box(front, Vec3(2, 1, dice.Between(4, 10)), true);
    SceneObject& side = Thing(Name("side", i), Vec3(3, 0, 0), &hull);
    Box(side, Vec3(2, 1, 4), true);
    cars.push_back(&car);
  }
  Journal steps;
  for (int step = 0; step < 200; ++step) {
    for (size_t i = 0; i < cars.size(); ++i) {
      Transform& t = cars[i]->transform();
      switch (dice.Below(8)) {
        case 0:
          t.SetPosition(Vec3(dice.Between(-35, 35), dice.Between(-1, 1), dice.Between(-35, 35)));
          break;
        case 1:
          t.SetRotation(Turn(dice.Between(0, 360), dice.Below(3) == 0 ? dice.Between(-30, 30) : 0));
          break;
        case 2:
          t.SetLocalScale(dice.Below(2)
                              ? Vec3(dice.Between(0.5f, 2))
                              : Vec3(dice.Between(0.5f, 2), dice.Between(0.5f, 2), dice.Between(0.5f, 2)));
          break;
        case 3:
          t.GetChild(0)->SetLocalPosition(Vec3(dice.Between(-2, 2), 0.5f, dice.Between(-1, 1)));
          break;
        default:
          t.Translate(t.forward() * dice.Between(0, 1.5f));
          break;
      }
    }
    Physics::Step();
    for (const std::string& e : journal) steps.push_back(std::to_string(step) + " " + e);
    journal.clear();
  }
  return steps;
}

TEST(TumblingBodiesContactsTest, EveryContactAsTheStepReportedItBeforeAnyShortcut) {
  const Journal got = Tumble();
  std::ifstream file(std::string(CABIN_TEST_DATA) + "/physics/tumbling-bodies.txt");
  ASSERT_TRUE(file.good());
  Journal expected;
  for (std::string line; std::getline(file, line);) expected.push_back(line);
  ASSERT_GT(expected.size(), 100u) << "the scene should be busy";
  for (size_t i = 0; i < std::min(got.size(), expected.size()); ++i)
    ASSERT_EQ(got[i], expected[i]) << "entry " << i;
  EXPECT_EQ(got.size(), expected.size());
}

}  // namespace
