// Ray casts along the road in a small fixture scene: what a ray sees and what it passes through.
#include <gtest/gtest.h>

#include <cmath>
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

struct RayScene {
  SceneObject& self;      // the car casting the ray, whose own collider holds the origin
  SceneObject& sensor;    // a trigger right ahead
  SceneObject& wall;      // a solid box, front face at z = 9
  SceneObject& backstop;  // a solid sphere further on, surface at z = 29
};

struct RayCase {
  const char* name;
  std::function<void(RayScene&)> change;
  Vec3 direction;
  float maxDistance;
  const char* hitName;  // nullptr: no hit
  float distance;
  Vec3 normal;
};

TEST(RaycastTest, NearestSolidAlongTheRay) {
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<RayCase> cases = {
      {"trigger in front of a solid is passed through", nullptr, Vec3(0, 0, 1), inf, "wall", 9.0f,
       Vec3(0, 0, -1)},
      {"direction need not be unit", nullptr, Vec3(0, 0, 5), inf, "wall", 9.0f, Vec3(0, 0, -1)},
      {"switched-off solid is not seen",
       [](RayScene& s) { s.wall.GetComponent<Collider>()->SetEnabled(false); }, Vec3(0, 0, 1), inf,
       "backstop", 29.0f, Vec3(0, 0, -1)},
      {"inactive object is not seen", [](RayScene& s) { s.wall.SetActive(false); }, Vec3(0, 0, 1), inf,
       "backstop", 29.0f, Vec3(0, 0, -1)},
      {"turned wall is hit on its slanted face",
       [](RayScene& s) {
         s.wall.transform().SetPosition(Vec3(-1, 0, 10));
         s.wall.transform().SetRotation(glm::angleAxis(glm::radians(45.0f), Vec3(0, 1, 0)));
       },
       Vec3(0, 0, 1), inf, "wall", 10.0f - std::sqrt(2.0f) + 1.0f, glm::normalize(Vec3(1, 0, -1))},
      {"beyond the reach", nullptr, Vec3(0, 0, 1), 8.0f, nullptr, 0.0f, Vec3(0)},
      {"nothing behind", nullptr, Vec3(0, 0, -1), inf, nullptr, 0.0f, Vec3(0)},
      {"zero direction", nullptr, Vec3(0), inf, nullptr, 0.0f, Vec3(0)},
  };
  for (const RayCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    Engine engine;
    RayScene scene{Body("self", Vec3(0)), Thing("sensor", Vec3(0, 0, 5)), Thing("wall", Vec3(0, 0, 10)),
                   Thing("backstop", Vec3(0, 0, 30))};
    Sphere(scene.self, 1.5f);
    Box(scene.sensor, Vec3(4.0f), true);
    Box(scene.wall, Vec3(2.0f));
    Sphere(scene.backstop, 1.0f);
    if (tc.change) tc.change(scene);

    RaycastHit hit;
    const bool found = Physics::Raycast(Vec3(0), tc.direction, hit, tc.maxDistance);
    ASSERT_EQ(found, tc.hitName != nullptr);
    if (!found) continue;
    EXPECT_EQ(hit.gameObject()->name(), tc.hitName);
    EXPECT_NEAR(hit.distance, tc.distance, 1e-4f);
    EXPECT_NEAR(hit.point.z, tc.distance, 1e-4f);
    EXPECT_NEAR(glm::length(hit.normal - tc.normal), 0.0f, 1e-4f);
  }
}

}  // namespace
