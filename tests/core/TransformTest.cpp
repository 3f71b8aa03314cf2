// Transform maths: Euler order, parenting with and without keeping the world placement, LookAt.
#include <gtest/gtest.h>

#include "cabin/Engine.h"
#include "cabin/Random.h"
#include "cabin/Scene.h"

using namespace cabin;

namespace {

// Checks rotation conversion, parenting, aiming and seeded random numbers against values worked
// out by hand. Vectors are compared component by component within a tolerance, since the maths
// goes through floats. Tests that create objects or draw random numbers first put an Engine in
// scope; the Euler test is pure maths and needs none.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, EulerAnglesRoundTripInZxyOrder) {
  const Vec3 cases[] = {{0, 90, 0}, {30, 45, 10}, {350, 10, 200}, {10, 300, 5}};
  for (const Vec3& e : cases) {
    const Quat q = EulerToQuat(e);
    const Quat back = EulerToQuat(QuatToEuler(q));
    // q and -q are the same rotation, hence the absolute value. Comparing rotations rather than
    // angles also accepts a different triple that turns the same way.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
  }
  // Yaw of +90 turns forward (+z) to +x; the z-x-y order applies roll before pitch before yaw.
  ExpectNear(EulerToQuat({0, 90, 0}) * Vec3(0, 0, 1), Vec3(1, 0, 0));
  // Roll leaves (0,0,1) alone and pitch takes it to (0,-1,0), which the expected side's turn about
  // y does not move. Pitch before roll would give (1,0,0).
  const Quat zxy = EulerToQuat({90, 0, 90});
  ExpectNear(zxy * Vec3(0, 0, 1), glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)) *
                                      (glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0)) * Vec3(0, 0, 1)));
}

TEST(TransformTest, ReparentingKeepsOrResetsTheWorldPlacement) {
  Engine engine;
  SceneObject& parent = CreateObject("parent");
  parent.transform().SetPosition(Vec3(10, 0, 0));
  parent.transform().SetEulerAngles(Vec3(0, 90, 0));
  parent.transform().SetLocalScale(Vec3(2.0f));
  SceneObject& child = CreateObject("child");
  child.transform().SetPosition(Vec3(0, 0, 5));

  // To stay at (0,0,5) the child gets local position (-2.5,0,-5) and local scale 0.5.
  child.transform().SetParent(&parent.transform(), true);
  ExpectNear(child.transform().position(), Vec3(0, 0, 5));
  ExpectNear(child.transform().lossyScale(), Vec3(1.0f));

  // Leaving with the world placement kept turns the local scale from 0.5 back to 1.
  child.transform().SetParent(nullptr, true);
  child.transform().SetLocalPosition(Vec3(0, 0, 1));
  child.transform().SetParent(&parent.transform(), false);
  // Kept local (0,0,1): scaled by 2 and turned +90° about y, then moved by the parent.
  ExpectNear(child.transform().position(), Vec3(12, 0, 0));
  // The child's world scale is 2 here, so an inverse that forgot the scale would fail.
  ExpectNear(child.transform().InverseTransformPoint(child.transform().TransformPoint(Vec3(1, 2, 3))),
             Vec3(1, 2, 3));
}

TEST(TransformTest, LookAtPointsForwardAtTheTarget) {
  Engine engine;
  SceneObject& o = CreateObject("eye");
  o.transform().SetPosition(Vec3(1, 2, 3));
  o.transform().LookAt(Vec3(1, 2, 13));
  ExpectNear(o.transform().forward(), Vec3(0, 0, 1));
  o.transform().LookAt(Vec3(11, 2, 3));
  ExpectNear(o.transform().forward(), Vec3(1, 0, 0));
  ExpectNear(o.transform().up(), Vec3(0, 1, 0));
  // The 90° yaw that takes +z to +x takes +x to -z.
  ExpectNear(o.transform().right(), Vec3(0, 0, -1));
}

TEST(RandomTest, RangesAndSeedsBehave) {
  Engine engine(7);
  std::vector<int> first;
  for (int i = 0; i < 200; ++i) {
    const int v = Random::Range(3, 6);
    // Whole numbers exclude the upper end, so only 3, 4 and 5 may come; floats may reach theirs.
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6);
    first.push_back(v);
    const float f = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
    ASSERT_LE(glm::length(Random::insideUnitSphere()), 1.0f);
  }
  EXPECT_EQ(Random::Range(5, 5), 5);
  // Must bring back the very state Engine(7) started from.
  Random::InitState(7);
  for (int i = 0; i < 200; ++i) {
    ASSERT_EQ(Random::Range(3, 6), first[static_cast<size_t>(i)]);
    // The result is unused, but the draw must be repeated: skipping it would shift the integers
    // that follow.
    Random::Range(-1.0f, 1.0f);
    Random::insideUnitSphere();
  }
}

}  // namespace
