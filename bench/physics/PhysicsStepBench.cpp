// Cost of one physics step and one ray cast in a scene the size of a drive: nine traffic cars with a
// hull and three sensors each, the player car with two pass detectors, and the static props and
// barriers of three road segments.
#include <benchmark/benchmark.h>

#include <vector>

#include "cabin/Engine.h"
#include "cabin/Physics.h"
#include "cabin/Scene.h"

using namespace cabin;

namespace {

// Builds a fresh drive inside each benchmark, after its Engine, and keeps plain pointers to the
// objects that move; the struct does not delete them. The step benchmark shifts the player and the
// cars through their transforms before every Physics::Step, so it never times a scene at rest. The
// ray benchmark leaves everything where BuildDrive put it.
struct DriveScene {
  std::vector<SceneObject*> cars;
  SceneObject* player = nullptr;
};

BoxCollider& AddBox(SceneObject& o, const Vec3& size, bool trigger) {
  auto& c = o.AddComponent<BoxCollider>();
  c.size = size;
  c.isTrigger = trigger;
  return c;
}

// The result holds 168 colliders: 43 for each of three segments, three on the player and four on
// each of nine cars.
DriveScene BuildDrive() {
  DriveScene scene;
  for (int segment = 0; segment < 3; ++segment) {
    const float z0 = segment * 500.0f;
    for (int i = 0; i < 20; ++i)
      for (const float side : {-8.0f, 8.0f}) {
        SceneObject& barrier = CreateObject("barrier");
        // Twenty barriers 25 apart fill the 500 of a segment, so the spacing runs on across the
        // join: the last stands at 475, the next segment's first at 500.
        barrier.transform().SetPosition(Vec3(side, 0.5f, z0 + i * 25.0f));
        AddBox(barrier, Vec3(0.3f, 1.0f, 24.0f), false);
      }
    for (const char* prop : {"wreck", "radar", "diamond"}) {
      SceneObject& o = CreateObject(prop);
      o.transform().SetPosition(Vec3(0, 0.5f, z0 + 250.0f));
      // The string_view makes this compare text; two plain char pointers would compare addresses.
      // Only the wreck is solid.
      AddBox(o, Vec3(3.0f, 2.0f, 3.0f), prop != std::string_view("wreck"));
    }
  }
  scene.player = &CreateObject("player");
  scene.player->AddComponent<Rigidbody>();
  AddBox(*scene.player, Vec3(1.8f, 1.4f, 4.2f), false);
  for (const float side : {-2.5f, 2.5f}) {
    SceneObject& pass = CreateObject("pass", scene.player);
    pass.transform().SetLocalPosition(Vec3(side, 0, 0));
    AddBox(pass, Vec3(2.0f, 2.0f, 6.0f), true);
  }
  for (int i = 0; i < 9; ++i) {
    SceneObject& car = CreateObject("traffic");
    car.AddComponent<Rigidbody>();
    // Four lanes at -5.1, -1.7, 1.7 and 5.1; car 4 is back in the first one, at z = 140.
    car.transform().SetPosition(Vec3((i % 4) * 3.4f - 5.1f, 0, 20.0f + i * 30.0f));
    SceneObject& hull = CreateObject("hull", &car);
    hull.AddComponent<SphereCollider>().radius = 1.2f;
    // One sensor ahead and one to each side, offset by the lane spacing of 3.4.
    const Vec3 sensors[3] = {Vec3(0, 0, 4), Vec3(3.4f, 0, 0), Vec3(-3.4f, 0, 0)};
    for (const Vec3& at : sensors) {
      SceneObject& sensor = CreateObject("sensor", &car);
      sensor.transform().SetLocalPosition(at);
      AddBox(sensor, Vec3(2.0f, 2.0f, 5.0f), true);
    }
    scene.cars.push_back(&car);
  }
  return scene;
}

void BM_PhysicsStep(benchmark::State& state) {
  Engine engine;
  DriveScene scene = BuildDrive();
  float t = 0.0f;
  for (auto _ : state) {
    t += 0.02f;
    // The player gains 0.6 a step and car i gains 0.3 + 0.05 * i, so cars 0 to 5 are slower, car 6
    // keeps pace and the last two pull away.
    scene.player->transform().SetPosition(Vec3(0, 0, 30.0f * t));
    for (size_t i = 0; i < scene.cars.size(); ++i)
      scene.cars[i]->transform().Translate(Vec3(0, 0, 0.3f + 0.05f * static_cast<float>(i)));
    Physics::Step();
  }
}
BENCHMARK(BM_PhysicsStep);

void BM_Raycast(benchmark::State& state) {
  Engine engine;
  DriveScene scene = BuildDrive();
  RaycastHit hit;
  for (auto _ : state) benchmark::DoNotOptimize(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), hit));
}
BENCHMARK(BM_Raycast);

}  // namespace
