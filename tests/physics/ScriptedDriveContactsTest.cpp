// A scripted stretch of road run step by step: two cars pass static zones, a wreck and each other
// while a script moves, resizes, switches and re-parents things between steps. The journal of every
// contact, step by step, is what players of the drive depend on: the step may keep whatever it likes
// between steps, but it must report exactly these enters, exits and crashes, in this order.
#include <gtest/gtest.h>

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

struct Road {
  SceneObject* zone = nullptr;  // static trigger box on the road, moved and resized by the script
  BoxCollider* zoneBox = nullptr;
  SceneObject* gantry = nullptr;  // static parent of a second zone; the script moves the parent
  SceneObject* wreck = nullptr;   // static solid, later given a Rigidbody of its own
  SphereCollider* diamond = nullptr;
  SceneObject* slow = nullptr;  // traffic car: root body, hull child, front sensor child
  SceneObject* slowHull = nullptr;
  SceneObject* sensor = nullptr;
  SceneObject* fast = nullptr;  // player-like car: a box on its own body object
};

Road BuildRoad() {
  Road r;
  r.zone = &Thing("zone", Vec3(0, 0, 30));
  r.zoneBox = &Box(*r.zone, Vec3(6.0f, 2.0f, 2.0f), true);
  r.gantry = &CreateObject("gantry");
  r.gantry->transform().SetPosition(Vec3(0, 0, 400));
  Box(Thing("gate", Vec3(0, 0, 0), r.gantry), Vec3(8.0f, 3.0f, 1.0f), true);
  r.wreck = &Thing("wreck", Vec3(3.0f, 0, 150));
  r.wreck->transform().SetRotation(glm::angleAxis(glm::radians(20.0f), Vec3(0, 1, 0)));
  Box(*r.wreck, Vec3(1.5f, 1.5f, 3.0f));
  r.wreck->AddComponent<CrashLog>();
  SceneObject& gem = Thing("diamond", Vec3(3.0f, 0, 90));
  r.diamond = &Sphere(gem, 0.6f, true);

  r.slow = &Body("slow", Vec3(0, 0, 10));
  r.slowHull = &Thing("hull", Vec3(0), r.slow);
  Sphere(*r.slowHull, 1.0f);
  r.slowHull->AddComponent<CrashLog>();
  r.sensor = &Thing("sensor", Vec3(0, 0, 5), r.slow);
  Box(*r.sensor, Vec3(2.0f, 1.0f, 6.0f), true);

  r.fast = &Body("fast", Vec3(3.0f, 0, -20));
  Box(*r.fast, Vec3(1.8f, 1.4f, 4.2f));
  r.fast->AddComponent<CrashLog>();
  return r;
}

// What the script does before a given step.
void Script(int step, Road& r) {
  switch (step) {
    case 60:
      r.zone->transform().SetPosition(Vec3(0, 0, 60));
      break;  // moved ahead of the slow car
    case 90:
      r.zoneBox->size = Vec3(12.0f, 2.0f, 2.0f);
      break;  // widened over the fast lane
    case 110:
      r.zoneBox->center = Vec3(0, 0, 40);
      break;  // shifted far ahead
    case 95:
      r.slowHull->transform().SetLocalPosition(Vec3(3.0f, 0, 0));
      break;  // into the fast lane
    case 130:
      r.wreck->AddComponent<Rigidbody>();
      break;  // the wreck becomes a body
    case 190:
      r.diamond->radius = 4.0f;
      break;
    case 200:
      r.slowHull->transform().SetLocalPosition(Vec3(0));
      break;  // and back
    case 215:
      r.diamond->SetEnabled(false);
      break;
    case 225:
      r.diamond->SetEnabled(true);
      break;
    case 230:
      r.sensor->transform().SetParent(&r.fast->transform(), false);
      break;
    case 240:
      r.zone->SetActive(false);
      break;
    case 244:
      r.zone->SetActive(true);
      break;
    case 260:
      r.gantry->transform().SetPosition(Vec3(3.0f, 0, 110));
      break;
    case 280:
      r.gantry->transform().SetLocalScale(Vec3(1.0f, 1.0f, 90.0f));
      break;  // over the wreck
    default:
      break;
  }
}

Journal DriveTheRoad() {
  journal.clear();
  Engine engine;
  Road road = BuildRoad();
  Journal steps;
  for (int step = 0; step < 360; ++step) {
    Script(step, road);
    road.slow->transform().Translate(Vec3(0, 0, 0.2f));  // 10 m/s at 50 steps a second
    road.fast->transform().Translate(Vec3(0, 0, 0.5f));  // 25 m/s
    Physics::Step();
    for (const std::string& e : journal) steps.push_back(std::to_string(step) + " " + e);
    journal.clear();
  }
  return steps;
}

TEST(ScriptedDriveContactsTest, EveryContactOfTheScriptedRoadInOrder) {
  const Journal expected = {
      "54 zone+sensor",
      "54 sensor+zone",
      "60 zone-sensor",
      "60 sensor-zone",
      "95 hull!fast/fast",
      "95 hull@(3.000 0.000 29.200)n(0.000 1.000 0.000)",
      "95 slow!fast/fast",
      "95 fast!slow/hull",
      "95 fast@(3.000 0.000 29.200)n(-0.000 -1.000 -0.000)",
      "207 diamond+fast",
      "207 fast+diamond",
      "215 diamond-fast",
      "215 fast-diamond",
      "225 diamond+fast",
      "225 fast+diamond",
      "230 zone+sensor",
      "230 sensor+zone",
      "232 diamond-fast",
      "232 fast-diamond",
      "233 zone+fast",
      "233 fast+zone",
      "238 zone-sensor",
      "238 sensor-zone",
      "240 zone-fast",
      "240 fast-zone",
      "244 zone+fast",
      "244 fast+zone",
      "246 zone-fast",
      "246 fast-zone",
      "260 gate+fast",
      "260 fast+gate",
      "265 gate-fast",
      "265 fast-gate",
      "280 gate+wreck",
      "280 wreck+gate",
      "280 gate+hull",
      "280 hull+gate",
      "280 gate+sensor",
      "280 sensor+gate",
      "280 gate+fast",
      "280 fast+gate",
      "320 wreck+sensor",
      "320 sensor+wreck",
      "332 wreck!fast/fast",
      "332 wreck@(3.096 0.000 148.467)n(0.000 0.000 1.000)",
      "332 fast!wreck/wreck",
      "332 fast@(3.096 0.000 148.467)n(-0.000 -0.000 -1.000)",
      "339 wreck-sensor",
      "339 sensor-wreck",
      "346 gate-sensor",
      "346 sensor-gate",
      "354 gate-fast",
      "354 fast-gate",
  };
  EXPECT_EQ(DriveTheRoad(), expected);
}

}  // namespace
