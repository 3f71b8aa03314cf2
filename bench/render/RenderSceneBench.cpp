// CPU side of a rendered frame in a drive-sized scene: walking the world for renderers, cameras and
// lights, and choosing each object's lights; plus building a road segment's strips. Reports heap
// allocations per frame, which must be zero once the scene has been seen.
#include <benchmark/benchmark.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "cabin/Engine.h"
#include "cabin/Scene.h"
#include "cabin/render/Camera.h"
#include "cabin/render/Light.h"
#include "cabin/render/MeshBuilder.h"
#include "cabin/render/MeshRenderer.h"
#include "platform/src/render/RenderScene.h"
#include "support/AllocationCounter.h"

using namespace cabin;

namespace {

// Fixed content, so that runs compare: 600 props under three roads, eight lamps, two spots and a
// tagged camera. The props share one mesh and one material, which leaves the load on the walk and
// the light choice.
void BuildDriveSizedScene() {
  auto box = MeshBuilder::Box({2, 1.5f, 4});
  auto paint = Material::Create();
  // Three road segments of scenery and traffic: ~600 renderers, some nested two deep.
  for (int segment = 0; segment < 3; ++segment) {
    SceneObject& road = CreateObject("Road" + std::to_string(segment));
    road.transform().SetPosition({0, 0, 500.0f * static_cast<float>(segment)});
    for (int i = 0; i < 200; ++i) {
      SceneObject& prop = CreateObject("Prop", &road);
      // Props alternate between the two sides, 12 m out, and step 2.5 m along, so the last of the
      // 200 stands at 497.5 m, just short of the next road's start at 500 m.
      prop.transform().SetLocalPosition({(i % 2 ? 12.0f : -12.0f), 0, 2.5f * static_cast<float>(i)});
      prop.AddComponent<MeshRenderer>(box, paint);
    }
  }
  for (int i = 0; i < 8; ++i) {
    SceneObject& lamp = CreateObject("Lamp");
    lamp.transform().SetPosition({-10, 6, 60.0f * static_cast<float>(i)});
    auto& l = lamp.AddComponent<Light>();
    // From x -10 a 15 m range reaches props at x -12 but not those at x 12, 22 m across, so the
    // choice meets props both inside and outside a lamp's reach.
    l.range = 15.0f;
  }
  for (int i = 0; i < 2; ++i) {
    auto& l = CreateObject("Headlight").AddComponent<Light>();
    l.type = Light::Type::Spot;
    l.range = 40.0f;
  }
  SceneObject& eye = CreateObject("Eye");
  eye.SetTag(cabin::Camera::kMainTag);
  eye.AddComponent<Camera>();
}

void BM_GatherAndChooseLights(benchmark::State& state) {
  Engine engine;
  BuildDriveSizedScene();
  engine.RunFrames(1);
  RenderScene scene;
  RenderScene::LightSet lights;
  scene.Gather(engine.world());  // warm-up: the lists reach their size
  for (const auto& r : scene.renderables()) scene.SelectLights(r.center, r.radius, lights);
  // Counted from after the warm-up, so that the lists growing on first use does not show as a
  // per-frame cost.
  const long long before = AllocationCounter::Total();
  for (auto _ : state) {
    scene.Gather(engine.world());
    int lit = 0;
    for (const auto& r : scene.renderables()) {
      scene.SelectLights(r.center, r.radius, lights);
      lit += lights.pointCount + lights.spotCount;
    }
    benchmark::DoNotOptimize(lit);
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(AllocationCounter::Total() - before) / static_cast<double>(state.iterations());
  state.counters["renderables"] = static_cast<double>(scene.renderables().size());
}
BENCHMARK(BM_GatherAndChooseLights)->Unit(benchmark::kMicrosecond);

void BM_RoadSegmentStrips(benchmark::State& state) {
  std::vector<Vec3> path;
  for (int i = 0; i <= 100; ++i) {
    const float z = 5.0f * static_cast<float>(i);
    // 101 points 5 m apart span 500 m and sway up to 8 m sideways; the last has a sine argument of
    // about 4.17, two thirds of a wave.
    path.emplace_back(8.0f * std::sin(z / 120.0f), 0.0f, z);
  }
  Mesh mesh;
  for (auto _ : state) {
    // Without this each pass would append to the last one's strips, and the triangle counter would
    // no longer be that of one segment.
    mesh.Clear();
    SweptStripOptions asphalt;
    asphalt.width = 14.0f;
    asphalt.acrossSegments = 4;
    MeshBuilder::AppendSweptStrip(mesh, path, asphalt);
    for (float lane : {-3.5f, 0.0f, 3.5f}) {
      SweptStripOptions paint;
      paint.width = 0.15f;
      paint.lateralOffset = lane;
      // Raised 2 cm, since paint in the same plane as the asphalt would flicker against it when
      // drawn.
      paint.heightOffset = 0.02f;
      paint.metresPerTile = 6.0f;
      MeshBuilder::AppendSweptStrip(mesh, path, paint);
    }
    benchmark::DoNotOptimize(mesh.indices.data());
  }
  state.counters["triangles"] = static_cast<double>(mesh.triangleCount());
}
BENCHMARK(BM_RoadSegmentStrips)->Unit(benchmark::kMicrosecond);

}  // namespace
