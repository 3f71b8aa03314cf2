// Overlap of oriented, scaled shapes: a body at the origin against one placed shape per case. Cases
// where the axis-aligned bounds overlap but the shapes do not show that orientation is honoured.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ContactLog.h"
#include "cabin/Engine.h"
#include "cabin/Physics.h"
#include "cabin/Scene.h"

using namespace cabin;
using namespace physics_test;

namespace {

// Poses a body at the origin and one trigger shape in a fresh Engine per table row, runs a single
// Physics::Step and compares two answers with the row: whether the world bounds overlap, and
// whether the step wrote anything to the shared journal. The bounds answer proves that a row tests
// what it claims, since a miss with overlapping bounds can only come from the exact shape test.
Quat Turn(float degrees, const Vec3& axis) { return glm::angleAxis(glm::radians(degrees), axis); }

// The comparisons are inclusive, so bounds that merely touch on an axis count as overlapping.
bool BoundsOverlap(const Collider& a, const Collider& b) {
  Vec3 amin, amax, bmin, bmax;
  a.WorldBounds(amin, amax);
  b.WorldBounds(bmin, bmax);
  return glm::all(glm::lessThanEqual(amin, bmax)) && glm::all(glm::lessThanEqual(bmin, amax));
}

struct OverlapCase {
  const char* name;
  bool bodyIsSphere;  // else a unit box
  std::function<Collider&(SceneObject& holder, SceneObject& shape)> place;
  bool boundsOverlap;
  bool contact;
  Quat bodyTurn{1, 0, 0, 0};
};

TEST(OverlapTest, OrientedAndScaledShapes) {
  const Vec3 y(0, 1, 0);
  // The inner lambda copies p and q because it outlives this call.
  const auto unitBoxAt = [](const Vec3& p, const Quat& q) {
    return [p, q](SceneObject&, SceneObject& s) -> Collider& {
      s.transform().SetPositionAndRotation(p, q);
      return Box(s, Vec3(1.0f), true);
    };
  };
  const Quat none(1, 0, 0, 0);
  // At 0.9 on x and z the centres lie 1.273 apart on the diagonal. The body's corner reaches 0.707
  // and the turned box's face 0.5, together 1.207, so they miss; at 0.8 the distance is 1.131 and
  // they touch.
  const std::vector<OverlapCase> cases = {
      {"box beside the body on the diagonal", false, unitBoxAt(Vec3(0.9f, 0, 0.9f), none), true, true},
      {"same box turned 45 degrees misses where its bounds hit", false,
       unitBoxAt(Vec3(0.9f, 0, 0.9f), Turn(45, y)), true, false},
      {"turned box moved closer touches", false, unitBoxAt(Vec3(0.8f, 0, 0.8f), Turn(45, y)), true, true},
      {"sphere next to a turned box's bounds corner misses", true,
       unitBoxAt(Vec3(0.9f, 0, 0.9f), Turn(45, y)), true, false},
      // Two turned boxes that no face separates: only an edge-against-edge axis tells them apart.
      {"boxes separated only across their edges", false,
       [&](SceneObject&, SceneObject& s) -> Collider& {
         // Along (1,1,1) the centres are 1.5 apart and each box reaches 0.697, leaving a gap; at
         // 0.75 the distance falls to 1.299 and closes it.
         s.transform().SetPositionAndRotation(Vec3(0.866f), Turn(45, Vec3(1, 0, 0)));
         return Box(s, Vec3(1.0f), true);
       },
       true, false, Turn(45, Vec3(0, 0, 1))},
      {"the same boxes closer", false,
       [&](SceneObject&, SceneObject& s) -> Collider& {
         s.transform().SetPositionAndRotation(Vec3(0.75f), Turn(45, Vec3(1, 0, 0)));
         return Box(s, Vec3(1.0f), true);
       },
       true, true, Turn(45, Vec3(0, 0, 1))},
      {"stretched box turned along the road reaches the body", false,
       [&](SceneObject&, SceneObject& s) -> Collider& {
         // Scale applies before the turn, so the length of 4 lies along z and spans 0.2 to 4.2,
         // past the body's face at 0.5.
         s.transform().SetPositionAndRotation(Vec3(0, 0, 2.2f), Turn(90, y));
         s.transform().SetLocalScale(Vec3(4, 1, 1));
         return Box(s, Vec3(1.0f), true);
       },
       true, true},
      {"stretched box across the road does not", false,
       [&](SceneObject&, SceneObject& s) -> Collider& {
         s.transform().SetPosition(Vec3(0, 0, 2.2f));
         s.transform().SetLocalScale(Vec3(4, 1, 1));
         return Box(s, Vec3(1.0f), true);
       },
       false, false},
      {"sphere radius grows with the parent's largest scale", false,
       [&](SceneObject& holder, SceneObject& s) -> Collider& {
         // The scale of 3 is on y, yet it makes the radius 1.5 along x too: the sphere starts at
         // 0.4, inside the body's 0.5.
         holder.transform().SetLocalScale(Vec3(1, 3, 1));
         s.transform().SetParent(&holder.transform(), false);
         s.transform().SetLocalPosition(Vec3(1.9f, 0, 0));
         return Sphere(s, 0.5f, true);
       },
       true, true},
  };
  for (const OverlapCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    journal.clear();
    Engine engine;
    SceneObject& body = Body("body", Vec3(0));
    body.transform().SetRotation(tc.bodyTurn);
    Collider& bodyCollider = tc.bodyIsSphere ? static_cast<Collider&>(Sphere(body, 0.6f))
                                             : static_cast<Collider&>(Box(body, Vec3(1.0f)));
    SceneObject& holder = CreateObject("holder");
    SceneObject& shape = Thing("shape", Vec3(0));
    Collider& placed = tc.place(holder, shape);
    EXPECT_EQ(BoundsOverlap(bodyCollider, placed), tc.boundsOverlap);
    Physics::Step();
    EXPECT_EQ(!journal.empty(), tc.contact);
  }
}

}  // namespace
