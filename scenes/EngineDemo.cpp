/*
 * Builds the demo scene and reports its figures. The scene manager is handed the builder at
 * registration; it makes a root with a ticker, three cars and a trigger gate, then adds the
 * interface, the sound and the visuals. The summary finds the components again by type and tag, so
 * no pointers are kept from the build.
 */
#include "scenes/EngineDemo.h"

#include "cabin/Physics.h"
#include "cabin/Scene.h"
#include "road/SceneContract.h"
#include "scenes/EngineDemoSound.h"
#include "scenes/EngineDemoUi.h"
#include "scenes/EngineDemoVisuals.h"
#include "scenes/demo/DemoGateCounter.h"
#include "scenes/demo/DemoPathMover.h"
#include "scenes/demo/DemoTicker.h"
#include "tools/SummaryLine.h"

namespace {

constexpr int kDemoBuildIndex = 9;

void BuildEngineDemo() {
  using cabin::Vec3;
  cabin::SceneObject& root = cabin::CreateObject(SceneName::EngineDemo);
  root.AddComponent<DemoTicker>();
  // The visuals lay their loop road along an equal list of corners; change both together or the
  // cars leave the road.
  const std::vector<Vec3> loop = {{-6, 0, 0}, {-6, 0, 40}, {0, 0, 60}, {6, 0, 40}, {6, 0, 0}, {0, 0, -15}};
  for (int i = 0; i < 3; ++i) {
    cabin::SceneObject& car = cabin::CreateObject(std::string(Tag::DemoCar) + std::to_string(i), &root);
    car.SetTag(Tag::DemoCar);
    auto& mover = car.AddComponent<DemoPathMover>();
    mover.waypoints = loop;
    // 8, 12 and 16 for the three cars, so they spread out round the loop.
    mover.speed = 8.0f + 4.0f * static_cast<float>(i);
    car.AddComponent<cabin::Rigidbody>();
    car.AddComponent<cabin::BoxCollider>().size = Vec3(1.8f, 1.4f, 4.0f);
  }
  // A gate across the left side of the loop.
  cabin::SceneObject& gate = cabin::CreateObject("DemoGate", &root);
  gate.transform().SetPosition(Vec3(-6, 0, 20));
  auto& box = gate.AddComponent<cabin::BoxCollider>();
  box.isTrigger = true;
  // Reaches from x -9 to -3, across the leg the cars drive at x -6.
  box.size = Vec3(6, 4, 1);
  gate.AddComponent<DemoGateCounter>();
  BuildEngineDemoUi(root);
  AddEngineDemoSound(root);
  // Needs the cars in place: it searches the root's children for them to give them bodies.
  BuildEngineDemoVisuals(root);
}

}  // namespace

void RegisterEngineDemo() {
  cabin::SceneManager::Register(SceneName::EngineDemo, kDemoBuildIndex, BuildEngineDemo);
}

void AddEngineDemoSummary(SummaryLine& summary) {
  if (cabin::SceneManager::ActiveSceneName() != SceneName::EngineDemo) return;
  if (auto* ticker = cabin::FindObjectOfType<DemoTicker>()) summary.Add("demo_ticks", ticker->ticks());
  // Summed over the cars, not the best of them.
  int laps = 0;
  std::vector<cabin::SceneObject*> cars;
  cabin::FindObjectsWithTag(Tag::DemoCar, cars);
  for (auto* car : cars)
    if (auto* m = car->GetComponent<DemoPathMover>()) laps += m->laps();
  summary.Add("demo_laps", laps);
  if (auto* gate = cabin::FindObjectOfType<DemoGateCounter>())
    summary.Add("demo_gate_entries", gate->entries());
}
