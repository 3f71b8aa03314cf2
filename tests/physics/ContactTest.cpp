// Trigger and collision contacts in small fixture scenes: who hears what, and that every enter gets
// its exit however the pair ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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

// Hands over the journal and leaves it empty, so each check sees only what was written since the
// previous Take. Calling it without using the result throws earlier entries away.
Journal Take() {
  Journal j;
  j.swap(journal);
  return j;
}

// The journal is one global shared by all tests in the program, so it is emptied before each. The
// engine is a member and therefore built anew for each test, before SetUp runs.
class ContactTest : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  Engine engine;
};

int Count(const Journal& j, const std::string& entry) {
  return static_cast<int>(std::count(j.begin(), j.end(), entry));
}

TEST_F(ContactTest, TriggerEnterAndExitReachBothSidesOnce) {
  SceneObject& zone = Thing("zone", Vec3(0, 0, 10));
  Box(zone, Vec3(2.0f), true);
  SceneObject& car = Body("car", Vec3(0, 0, 0));
  Sphere(car, 0.5f);

  Physics::Step();
  EXPECT_TRUE(Take().empty());
  car.transform().SetPosition(Vec3(0, 0, 10));
  Physics::Step();
  EXPECT_EQ(Take(), (Journal{"zone+car", "car+zone"}));  // creation order: the zone first
  Physics::Step();
  EXPECT_TRUE(Take().empty()) << "staying inside is not a new enter";
  car.transform().SetPosition(Vec3(0, 0, 20));
  Physics::Step();
  EXPECT_EQ(Take(), (Journal{"zone-car", "car-zone"}));
  // The zone spans z 9 to 11 and the car now covers 10 to 11, so an off-centre overlap counts the
  // same as a centred one.
  car.transform().SetPosition(Vec3(0, 0, 10.5f));
  Physics::Step();
  EXPECT_EQ(Take(), (Journal{"zone+car", "car+zone"})) << "coming back is a new enter";
}

// A zone with a car inside; each case ends the pair one way, then (where the car still exists) undoes it.
struct EndCase {
  const char* name;
  std::function<void(SceneObject& holder, SceneObject& car, Collider& carCollider, Collider& zoneCollider)>
      end;
  std::function<void(SceneObject& holder, SceneObject& car, Collider& carCollider, Collider& zoneCollider)>
      undo;
  bool carHearsExit;
};

// A plain TEST rather than the fixture, because each row needs an engine and a scene of its own.
TEST(ContactEndTest, EveryWayAPairEndsGivesOneExitAndUndoingItANewEnter) {
  const std::vector<EndCase> cases = {
      {"car collider switched off", [](auto&, auto&, auto& c, auto&) { c.SetEnabled(false); },
       [](auto&, auto&, auto& c, auto&) { c.SetEnabled(true); }, true},
      {"car object deactivated", [](auto&, auto& car, auto&, auto&) { car.SetActive(false); },
       [](auto&, auto& car, auto&, auto&) { car.SetActive(true); }, true},
      {"car's parent deactivated", [](auto& h, auto&, auto&, auto&) { h.SetActive(false); },
       [](auto& h, auto&, auto&, auto&) { h.SetActive(true); }, true},
      {"car teleported away",
       [](auto&, auto& car, auto&, auto&) { car.transform().SetPosition(Vec3(0, 0, 500)); },
       [](auto&, auto& car, auto&, auto&) { car.transform().SetPosition(Vec3(0, 0, 10)); }, true},
      {"zone collider switched off", [](auto&, auto&, auto&, auto& z) { z.SetEnabled(false); },
       [](auto&, auto&, auto&, auto& z) { z.SetEnabled(true); }, true},
      {"car re-parented under an inactive object",
       [](auto&, auto& car, auto&, auto&) {
         // The car's own active flag is left alone here; only its new parent is inactive. Neither
         // the shelf nor the holder is moved from the origin, so the car is still inside the zone
         // when undo brings it back.
         SceneObject& shelf = CreateObject("shelf");
         shelf.SetActive(false);
         car.transform().SetParent(&shelf.transform());
       },
       [](auto& h, auto& car, auto&, auto&) { car.transform().SetParent(&h.transform()); }, true},
      {"car object destroyed", [](auto&, auto& car, auto&, auto&) { Destroy(car); }, nullptr, false},
      {"car holder destroyed", [](auto& h, auto&, auto&, auto&) { Destroy(h); }, nullptr, false},
      // The object lives on but its collider is gone: only the zone hears of it.
      {"car collider destroyed", [](auto&, auto&, auto& c, auto&) { Destroy(c); }, nullptr, false},
  };
  for (const EndCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    journal.clear();
    Engine engine;
    SceneObject& zone = Thing("zone", Vec3(0, 0, 10));
    Collider& zoneCollider = Box(zone, Vec3(4.0f), true);
    SceneObject& holder = CreateObject("holder");
    SceneObject& car = Body("car", Vec3(0, 0, 10), &holder);
    Collider& carCollider = Sphere(car, 0.5f);
    Physics::Step();
    ASSERT_EQ(Take(), (Journal{"zone+car", "car+zone"}));

    tc.end(holder, car, carCollider, zoneCollider);
    engine.world().DestroyPending();  // a destroyed collider's pairs end here, before its memory goes
    Physics::Step();
    // The second step would show an exit that is delivered twice. Take then gathers what came from
    // the change itself, from DestroyPending and from both steps.
    Physics::Step();
    const Journal ended = Take();
    EXPECT_EQ(Count(ended, "zone-car"), 1);
    EXPECT_EQ(Count(ended, "car-zone"), tc.carHearsExit ? 1 : 0);
    // The total rules out entries the two counts don't look for, such as a stray enter.
    EXPECT_EQ(ended.size(), tc.carHearsExit ? 2u : 1u);

    // An empty std::function tests false. In those rows the references to the car or its collider
    // are dangling by now and must not be used.
    if (tc.undo) {
      tc.undo(holder, car, carCollider, zoneCollider);
      Physics::Step();
      EXPECT_EQ(Take(), (Journal{"zone+car", "car+zone"}));
    }
  }
}

// The overlap is the same at both steps, so comparing only the overlapping pairs would report
// nothing. The break in between must still be heard, with both exits ahead of both new enters.
TEST_F(ContactTest, SwitchedOffAndOnBetweenStepsReadsAsLeaveThenNewEnter) {
  SceneObject& zone = Thing("zone", Vec3(0));
  Box(zone, Vec3(2.0f), true);
  SceneObject& car = Body("car", Vec3(0));
  Sphere(car, 0.5f);
  Physics::Step();
  Take();
  car.SetActive(false);
  car.SetActive(true);
  Physics::Step();
  EXPECT_EQ(Take(), (Journal{"zone-car", "car-zone", "zone+car", "car+zone"}));
}

// A sensor that switches off the body it has just seen, as a car asked to make way does.
class SwitchOffWhatEnters : public Component {
 public:
  // Runs while the step is still delivering contacts, so the collider goes off with other enters
  // still waiting.
  void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
};

// The car sits in two triggers at once, and the first enter delivered switches its collider off
// before the second trigger has been told. The two triggers have no bodies, so they make no pair
// with each other.
TEST_F(ContactTest, BodySwitchedOffFromInsideAnEnterGetsItsExitNextStep) {
  SceneObject& sensor = Thing("sensor", Vec3(0));
  Box(sensor, Vec3(2.0f), true);
  sensor.AddComponent<SwitchOffWhatEnters>();
  SceneObject& other = Thing("other", Vec3(0, 0, 0.5f));
  Box(other, Vec3(2.0f), true);
  SceneObject& car = Body("car", Vec3(0));
  Collider& body = Sphere(car, 0.5f);

  Physics::Step();
  EXPECT_EQ(Take(), (Journal{"sensor+car", "car+sensor", "other+car", "car+other"}))
      << "enters found in the same step are all delivered";
  // Shows that the switch-off really happened during the step, so the full list of enters above
  // was not produced with the collider still on.
  EXPECT_FALSE(body.enabled());
  Physics::Step();
  EXPECT_EQ(Take(), (Journal{"sensor-car", "car-sensor", "other-car", "car-other"}));
  Physics::Step();
  EXPECT_TRUE(Take().empty());
}

// The player's box spans z -2 to 2 and the barrier -3.5 to -2.5, so they start half a metre apart.
// The traffic car's only collider is on its hull child, which separates the object hit (the
// body's) from the collider touched.
TEST_F(ContactTest, CollisionNamesTheBodyObjectAndReachesTheBody) {
  SceneObject& player = Body("player", Vec3(0));
  Box(player, Vec3(2.0f, 1.0f, 4.0f));
  SceneObject& traffic = Body("traffic", Vec3(0, 0, 30));
  SceneObject& hull = Thing("hull", Vec3(0), &traffic);
  Sphere(hull, 1.0f);
  SceneObject& barrier = Thing("barrier", Vec3(0, 0, -3));  // static, no body: the object itself is hit
  Box(barrier, Vec3(4.0f, 1.0f, 1.0f));

  Physics::Step();
  EXPECT_TRUE(Take().empty());
  // The hull now spans z 1.5 to 3.5 and overlaps the player by half a metre. Three objects hear
  // it: the player, the hull that owns the collider, and the traffic object that owns the body.
  traffic.transform().SetPosition(Vec3(0, 0, 2.5f));
  Physics::Step();
  EXPECT_EQ(Take(), (Journal{"player!traffic/hull", "hull!player/player", "traffic!player/player"}));
  const Collision& seen = player.GetComponent<ContactLog>()->last;
  EXPECT_EQ(seen.collider, hull.GetComponent<SphereCollider>());
  EXPECT_LT(seen.normal.z, -0.9f) << "normal points from the traffic car (ahead) back to the player";
  // Each side gets the normal pointing towards itself, so the hull's is the reverse of the
  // player's.
  EXPECT_GT(hull.GetComponent<ContactLog>()->last.normal.z, 0.9f);

  Physics::Step();
  EXPECT_TRUE(Take().empty()) << "a lasting touch is one collision";
  traffic.transform().SetPosition(Vec3(0, 0, 30));
  Physics::Step();
  EXPECT_TRUE(Take().empty()) << "collisions have no exit callback";
  traffic.transform().SetPosition(Vec3(0, 0, 2.5f));
  Physics::Step();
  EXPECT_EQ(Count(Take(), "player!traffic/hull"), 1) << "a new touch is a new collision";

  // The player now spans z -3.2 to 0.8 and reaches 0.7 into the barrier. The traffic car leaves
  // before the same step, so only the barrier is reported.
  player.transform().SetPosition(Vec3(0, 0, -1.2f));  // now also into the barrier
  traffic.transform().SetPosition(Vec3(0, 0, 30));
  Physics::Step();
  EXPECT_EQ(Take(), (Journal{"player!barrier/barrier", "barrier!player/player"}));
}

// Who may pair with whom: a body is needed on one side, and one body never meets itself.
struct PairCase {
  const char* name;
  bool firstHasBody, firstIsTrigger, secondHasBody, secondIsTrigger, sameBody;
  bool contact;
};

TEST(ContactPairingTest, PairsNeedABodyAndNeverJoinOneBody) {
  const std::vector<PairCase> cases = {
      {"static trigger and static solid", false, true, false, false, false, false},
      {"two static solids", false, false, false, false, false, false},
      {"body solid in a static trigger", true, false, false, true, false, true},
      {"body trigger over a static solid", true, true, false, false, false, true},
      {"two triggers, one on a body", true, true, false, true, false, true},
      {"body solid against a static solid", true, false, false, false, false, true},
      {"sensor and hull of one body", true, true, true, false, true, false},
      {"two solids of one body", true, false, true, false, true, false},
  };
  for (const PairCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    journal.clear();
    Engine engine;
    SceneObject& root = CreateObject("root");
    if (tc.sameBody) root.AddComponent<Rigidbody>();
    // Without a body of its own the object hangs under root, which carries a Rigidbody only in the
    // sameBody rows. In the other rows it therefore stays static.
    SceneObject& first =
        tc.firstHasBody && !tc.sameBody ? Body("first", Vec3(0)) : Thing("first", Vec3(0), &root);
    SceneObject& second = tc.secondHasBody && !tc.sameBody ? Body("second", Vec3(0.5f, 0, 0))
                                                           : Thing("second", Vec3(0.5f, 0, 0), &root);
    // Along x the box covers -0.5 to 0.5 and the sphere 0 to 1, so the shapes overlap in each row
    // and silence can come only from the pairing rule.
    Box(first, Vec3(1.0f), tc.firstIsTrigger);
    Sphere(second, 0.5f, tc.secondIsTrigger);
    Physics::Step();
    EXPECT_EQ(!journal.empty(), tc.contact);
  }
}

// Drives its body forward at a fixed speed in every physics step.
class Mover : public Component {
 public:
  float speed = 10.0f;
  // Moves by speed times a fixed 0.02 s, so 0.2 m per call at the default speed.
  void FixedUpdate() override { transform().Translate(Vec3(0, 0, speed * 0.02f)); }
};

// The hull covers 1 m either side of the car and the sensor 1.5 to 4.5 m ahead. With the wreck at
// z 11.5 to 12.5, the sensor enters at car z 7, the hull hits at 10.5 and the sensor leaves past
// 11. It leaves the slow car past 29.5, so a shorter run could lose that exit.
TEST_F(ContactTest, ChildSensorOfAMovingBodySeesWhatItPassesAndNotItsOwnBody) {
  // A traffic car: the root carries the body marker, a hull and a front sensor are its children.
  SceneObject& car = Body("car", Vec3(0));
  car.AddComponent<Mover>();
  SceneObject& hull = Thing("hull", Vec3(0), &car);
  Sphere(hull, 1.0f);
  SceneObject& front = Thing("front", Vec3(0, 0, 3), &car);
  Box(front, Vec3(2.0f, 1.0f, 3.0f), true);
  SceneObject& wreck = Thing("wreck", Vec3(0, 0, 12));  // a static accident prop
  wreck.SetTag("AccidentZone");
  Box(wreck, Vec3(1.0f));
  SceneObject& slow = Body("slow", Vec3(0.5f, 0, 30));  // another car's body further on
  Sphere(slow, 1.0f);

  engine.RunFrames(200);  // 10 m/s for 3.3 s of fixed steps: through the wreck and past the slow car

  const Journal j = Take();
  // Index of the first match, or the journal's length if there is none. A missing exit would thus
  // still pass the order checks below, which is why the counts are checked as well.
  const auto at = [&](const std::string& e) { return std::find(j.begin(), j.end(), e) - j.begin(); };
  for (const char* e : {"front+wreck", "hull!wreck/wreck", "front-wreck", "front+slow", "front-slow"})
    EXPECT_EQ(Count(j, e), 1) << e;
  EXPECT_LT(at("front+wreck"), at("hull!wreck/wreck")) << "the sensor reaches ahead of the hull";
  EXPECT_LT(at("hull!wreck/wreck"), at("front-wreck"));
  EXPECT_LT(at("front+slow"), at("front-slow"));
  for (const std::string& e : j) {
    // rfind with position 0 can match only at the start, so this is a prefix test. Collisions the
    // root hears are written as "car!" and are allowed.
    EXPECT_NE(e.rfind("car+", 0), 0u) << "the root hears no sensor contacts: " << e;
    EXPECT_EQ(e.find("+hull"), std::string::npos) << "no contact within one body: " << e;
  }
}

TEST_F(ContactTest, SceneChangeTellsOnlyTheSurvivors) {
  SceneManager::Register("PhysicsContactsA", 310, [] {
    Box(Thing("zone", Vec3(0)), Vec3(4.0f), true);
    Sphere(Body("car", Vec3(0)), 0.5f);
  });
  SceneManager::Register("PhysicsContactsB", 311, [] {});
  ASSERT_TRUE(engine.world().LoadNow(310));
  // Made after scene A has loaded, so its enter follows the car's. At x 1 to 2 it lies in the
  // zone, which reaches x 2, but clear of the car, which ends at 0.5.
  SceneObject& keeper = Body("keeper", Vec3(1.5f, 0, 0));
  Sphere(keeper, 0.5f);
  DontDestroyOnLoad(keeper);
  Physics::Step();
  EXPECT_EQ(Take(), (Journal{"zone+car", "car+zone", "zone+keeper", "keeper+zone"}));

  ASSERT_TRUE(engine.world().LoadNow(311));
  // Taken before another step runs: the load itself has to deliver the survivor's exit.
  EXPECT_EQ(Take(), (Journal{"keeper-zone"})) << "the outgoing scene hears nothing while it is torn down";
  // Scene B is empty, so a step here could only repeat the exit already given.
  Physics::Step();
  EXPECT_TRUE(Take().empty());
}

}  // namespace
