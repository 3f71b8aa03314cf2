// The physics step keeps each collider's world shape and its Rigidbody between steps. These scenes
// change what those are made from after they were first read, in every way a script can, and check
// that the step and attachedRigidbody see the change at once.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "ContactLog.h"
#include "cabin/Engine.h"
#include "cabin/Physics.h"
#include "cabin/Scene.h"

using namespace cabin;
using namespace physics_test;

namespace {

// Yaw about +Y, given in degrees. A turn of -90 carries (10, 0, 0) to (0, 0, 10), which is how the
// turned-parent case below swings its zone from the side onto the car.
Quat Turn(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(0, 1, 0)); }

// One row of the table. Both functions get the holder, though rows that work on the zone alone
// ignore it. A change that downcasts the zone relies on build in the same row having made that
// collider type, so the two must be edited together.
struct MoveCase {
  const char* name;
  // Builds a static zone (under `holder` or not) that does not reach the car at (0, 0, 10).
  std::function<Collider&(SceneObject& holder)> build;
  // Changes it so that it does.
  std::function<void(SceneObject& holder, Collider& zone)> change;
};

TEST(ColliderCacheTest, StaticZoneSeenWhereverTheScriptPutsItAfterItWasCached) {
  // The car covers z 9.5 to 10.5, and the zone misses it until the change. Scaled parent: a zone
  // at z 5 spans 4 to 6, and doubling z makes that 8 to 12. Grown box: 5 to 7 becomes 1 to 11.
  // Grown sphere: its far side goes from z 7 to z 10.
  const std::vector<MoveCase> cases = {
      {"zone moved", [](SceneObject&) -> Collider& { return Box(Thing("zone", Vec3(0)), Vec3(2.0f), true); },
       [](SceneObject&, Collider& z) { z.transform().SetPosition(Vec3(0, 0, 10)); }},
      {"zone's parent moved",
       [](SceneObject& h) -> Collider& { return Box(Thing("zone", Vec3(0), &h), Vec3(2.0f), true); },
       [](SceneObject& h, Collider&) { h.transform().SetPosition(Vec3(0, 0, 10)); }},
      {"zone's parent scaled",
       [](SceneObject& h) -> Collider& { return Box(Thing("zone", Vec3(0, 0, 5), &h), Vec3(2.0f), true); },
       [](SceneObject& h, Collider&) { h.transform().SetLocalScale(Vec3(1, 1, 2)); }},
      {"zone's parent turned",
       [](SceneObject& h) -> Collider& { return Box(Thing("zone", Vec3(10, 0, 0), &h), Vec3(2.0f), true); },
       [](SceneObject& h, Collider&) { h.transform().SetRotation(Turn(-90.0f)); }},
      {"box grown",
       [](SceneObject&) -> Collider& { return Box(Thing("zone", Vec3(0, 0, 6)), Vec3(2.0f), true); },
       [](SceneObject&, Collider& z) { static_cast<BoxCollider&>(z).size = Vec3(10.0f); }},
      {"box centre shifted",
       [](SceneObject&) -> Collider& { return Box(Thing("zone", Vec3(0)), Vec3(2.0f), true); },
       [](SceneObject&, Collider& z) { z.center = Vec3(0, 0, 10); }},
      {"sphere grown",
       [](SceneObject&) -> Collider& { return Sphere(Thing("zone", Vec3(0, 0, 6)), 1.0f, true); },
       [](SceneObject&, Collider& z) { static_cast<SphereCollider&>(z).radius = 4.0f; }},
      {"zone re-parented under a placed object",
       [](SceneObject&) -> Collider& { return Box(Thing("zone", Vec3(0)), Vec3(2.0f), true); },
       [](SceneObject&, Collider& z) {
         // Passing false keeps the zone's local offset of zero, so it lands on the post at z 10.
         // Keeping its world place instead would leave it at the origin, out of the car's reach.
         SceneObject& post = CreateObject("post");
         post.transform().SetPosition(Vec3(0, 0, 10));
         z.transform().SetParent(&post.transform(), false);
       }},
  };
  for (const MoveCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    journal.clear();
    Engine engine;
    SceneObject& holder = CreateObject("holder");
    Collider& zone = tc.build(holder);
    Sphere(Body("car", Vec3(0, 0, 10)), 0.5f);
    // The first step reads the shapes and the second runs on what was kept. Both must stay silent,
    // or the enter expected after the change would prove nothing.
    Physics::Step();
    Physics::Step();
    ASSERT_TRUE(journal.empty());

    tc.change(holder, zone);
    Physics::Step();
    // One step has to be enough. The zone is told first because it was created before the car.
    EXPECT_EQ(journal, (std::vector<std::string>{"zone+car", "car+zone"}));
  }
}

// The test calls set with bad true and later with bad false. The false branch must put back the
// starting value (origin, unit scale, radius 0.5, zero centre), because the last check expects the
// first overlap again.
struct BadPlacementCase {
  const char* name;
  std::function<void(SceneObject& car, SphereCollider& hull, bool bad)> set;
};

TEST(ColliderCacheTest, NonFinitePlacementLeavesTheColliderOutUntilItIsFiniteAgain) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<BadPlacementCase> cases = {
      {"position NaN", [&](SceneObject& car, SphereCollider&,
                           bool bad) { car.transform().SetPosition(bad ? Vec3(0, nan, 0) : Vec3(0)); }},
      {"scale infinite", [&](SceneObject& car, SphereCollider&,
                             bool bad) { car.transform().SetLocalScale(bad ? Vec3(1, inf, 1) : Vec3(1)); }},
      {"radius infinite",
       [&](SceneObject&, SphereCollider& hull, bool bad) { hull.radius = bad ? inf : 0.5f; }},
      {"centre NaN",
       [&](SceneObject&, SphereCollider& hull, bool bad) { hull.center = bad ? Vec3(nan, 0, 0) : Vec3(0); }},
  };
  for (const BadPlacementCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    journal.clear();
    Engine engine;
    Box(Thing("zone", Vec3(0)), Vec3(2.0f), true);
    SceneObject& car = Body("car", Vec3(0));
    SphereCollider& hull = Sphere(car, 0.5f);
    Physics::Step();
    ASSERT_EQ(journal, (std::vector<std::string>{"zone+car", "car+zone"}));
    journal.clear();

    tc.set(car, hull, true);
    // The first step must end the pair; the second must add neither another exit nor a new enter
    // while the value stays bad.
    Physics::Step();
    Physics::Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"zone-car", "car-zone"})) << "left out, so the pair ends";
    journal.clear();
    tc.set(car, hull, false);
    Physics::Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"zone+car", "car+zone"}));
  }
}

// The rows run in order on one scene and each starts from what the one before it left, so adding,
// dropping or moving a row can change the body expected by later ones. The leaf has no body of its
// own; the answer is the nearest one above it.
TEST(ColliderCacheTest, AttachedRigidbodyFollowsBodiesAndParentsAfterItWasRead) {
  Engine engine;
  SceneObject& top = CreateObject("top");
  SceneObject& mid = CreateObject("mid", &top);
  SceneObject& leaf = CreateObject("leaf", &mid);
  Collider& collider = Sphere(leaf, 0.5f);
  SceneObject& other = CreateObject("other");
  Rigidbody& otherBody = other.AddComponent<Rigidbody>();
  // A chain deeper than any the step remembers, with a body at its top.
  SceneObject* deep = &CreateObject("deep0");
  // Taken while deep still points at deep0. The loop then walks deep down to deep11, so a leaf
  // hung there finds this body twelve levels up.
  Rigidbody& deepBody = deep->AddComponent<Rigidbody>();
  for (int i = 1; i < 12; ++i) deep = &CreateObject("deep" + std::to_string(i), deep);

  Rigidbody* topBody = nullptr;
  Rigidbody* midBody = nullptr;
  Rigidbody* laterBody = nullptr;
  // expected is a function, not a value, because topBody, midBody and laterBody stay null until
  // their row's apply fills them. It must be called after apply.
  struct Change {
    const char* name;
    std::function<void()> apply;
    std::function<Rigidbody*()> expected;
  };
  const std::vector<Change> changes = {
      {"no body yet", [] {}, [] { return nullptr; }},
      {"body added to the top", [&] { topBody = &top.AddComponent<Rigidbody>(); }, [&] { return topBody; }},
      {"nearer body added", [&] { midBody = &mid.AddComponent<Rigidbody>(); }, [&] { return midBody; }},
      {"nearer body destroyed",
       [&] {
         Destroy(*midBody);
         engine.world().DestroyPending();
       },
       [&] { return topBody; }},
      {"moved under another body", [&] { leaf.transform().SetParent(&other.transform()); },
       [&] { return &otherBody; }},
      {"moved to the scene root", [&] { leaf.transform().SetParent(nullptr); }, [] { return nullptr; }},
      {"moved under a deep chain", [&] { leaf.transform().SetParent(&deep->transform()); },
       [&] { return &deepBody; }},
      {"deep chain's body destroyed",
       [&] {
         Destroy(deepBody);
         engine.world().DestroyPending();
       },
       [] { return nullptr; }},
      {"holder destroyed and a new body made under which it is placed",
       [&] {
         // The leaf leaves mid before mid is destroyed, since children go with their parent.
         // Objects made right after may be given the memory mid has just released, so an answer
         // remembered by address alone could look current when it is not.
         leaf.transform().SetParent(&mid.transform());
         leaf.transform().SetParent(nullptr);
         Destroy(mid);
         engine.world().DestroyPending();
         SceneObject& later = CreateObject("later");
         laterBody = &later.AddComponent<Rigidbody>();
         leaf.transform().SetParent(&later.transform());
       },
       [&] { return laterBody; }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    c.apply();
    EXPECT_EQ(collider.attachedRigidbody(), c.expected());
    // The second call can be served from what the first one remembered, and must agree with it.
    EXPECT_EQ(collider.attachedRigidbody(), c.expected()) << "asked again";
  }
}

}  // namespace
