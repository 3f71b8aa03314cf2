#include "scenes/EngineDemo.h"

#include "cabin/Scene.h"
#include "scenes/demo/DemoPathMover.h"
#include "scenes/demo/DemoTicker.h"
#include "tools/SummaryLine.h"

namespace {

constexpr int kDemoBuildIndex = 9;

void BuildEngineDemo() {
  using cabin::Vec3;
  cabin::SceneObject& root = cabin::CreateObject("EngineDemo");
  root.AddComponent<DemoTicker>();
  const std::vector<Vec3> loop = {{-6, 0, 0}, {-6, 0, 40}, {0, 0, 60}, {6, 0, 40}, {6, 0, 0}, {0, 0, -15}};
  for (int i = 0; i < 3; ++i) {
    cabin::SceneObject& car = cabin::CreateObject("DemoCar" + std::to_string(i), &root);
    car.SetTag("DemoCar");
    auto& mover = car.AddComponent<DemoPathMover>();
    mover.waypoints = loop;
    mover.speed = 8.0f + 4.0f * static_cast<float>(i);
  }
}

}  // namespace

void RegisterEngineDemo() { cabin::SceneManager::Register("EngineDemo", kDemoBuildIndex, BuildEngineDemo); }

void AddEngineDemoSummary(SummaryLine& summary) {
  if (cabin::SceneManager::ActiveSceneName() != "EngineDemo") return;
  if (auto* ticker = cabin::FindObjectOfType<DemoTicker>()) summary.Add("demo_ticks", ticker->ticks());
  int laps = 0;
  std::vector<cabin::SceneObject*> cars;
  cabin::FindObjectsWithTag("DemoCar", cars);
  for (auto* car : cars)
    if (auto* m = car->GetComponent<DemoPathMover>()) laps += m->laps();
  summary.Add("demo_laps", laps);
}
