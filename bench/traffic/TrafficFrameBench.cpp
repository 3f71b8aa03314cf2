// Cost of a frame of traffic: the full pool of nine cars on a live window of three segments, with
// the window moving on every 18 s as it does for a player at 100 km/h (hand-overs, cars waiting at
// the end of the road, recycles, lane changes and hazards all happen). Measured after the first
// 10 s, when every car is running; reports allocations per frame, which must stay at zero.
#include <benchmark/benchmark.h>

#include <string>

#include "cabin/Engine.h"
#include "cabin/Scene.h"
#include "road/GetPath.h"
#include "road/RoadEngine.h"
#include "road/RoadGeometry.h"
#include "road/SceneContract.h"
#include "scenes/TrafficPoolBuilder.h"
#include "support/AllocationCounter.h"
#include "traffic/TrafficStats.h"

using namespace cabin;

namespace {

constexpr int kFramesPerSegment = 18 * 60;

GetPath& BuildSegment(const std::string& name, int lanes) {
  SceneObject& segment = CreateObject(name);
  GetPath& path = segment.AddComponent<GetPath>();
  path.laner = lanes;
  for (int i = 0; i < 12; ++i) {
    SceneObject& node = CreateObject(name + "_node", &segment);
    const float u = static_cast<float>(i) / 11.0f;
    node.transform().SetLocalPosition(Vec3(6.0f * u * (1.0f - u), 0.0f, RoadGeometry::kSegmentLength * u));
    path.Path.push_back(&node);
  }
  return path;
}

class Window {
 public:
  Window() {
    for (int i = 0; i < 4; ++i) segments_[i] = &BuildSegment("Segment" + std::to_string(i), 2 + i % 3);
    road_ = &CreateObject(ObjectName::RoadEngine).AddComponent<RoadEngine>();
    road_->SetEnabled(false);
    Place();
  }
  RoadEngine& road() { return *road_; }
  // The player reached the end of its segment and moved the road back to the origin.
  void Advance() {
    first_ = (first_ + 1) % 4;
    Place();
  }

 private:
  void Place() {
    GetPath* window[3];
    for (int k = 0; k < 3; ++k) {
      window[k] = segments_[(first_ + k) % 4];
      window[k]->transform().SetPosition(Vec3(0.0f, 0.0f, -500.0f + 500.0f * static_cast<float>(k)));
    }
    road_->PreviousRoad = window[0]->gameObject();
    road_->CurrentRoad = window[1]->gameObject();
    road_->NextRoad = window[2]->gameObject();
  }
  GetPath* segments_[4] = {};
  RoadEngine* road_ = nullptr;
  int first_ = 0;
};

void BM_TrafficFrame(benchmark::State& state) {
  Engine engine(2);
  Window window;
  TrafficPoolBuilder::Build(window.road());
  for (auto& car : window.road().TrafficCars) car->SetActive(true);
  long long frame = 0;
  const auto step = [&] {
    engine.RunFrames(1);
    if (++frame % kFramesPerSegment == 0) window.Advance();
  };
  while (frame < 600) step();
  const long long allocationsBefore = AllocationCounter::Total();
  const long long frameBefore = frame;
  for (auto _ : state) step();
  const double frames = static_cast<double>(frame - frameBefore);
  state.counters["allocs_per_frame"] =
      static_cast<double>(AllocationCounter::Total() - allocationsBefore) / frames;
  state.counters["recycles"] = static_cast<double>(TrafficStats::recycles);
  state.counters["lane_changes"] = static_cast<double>(TrafficStats::laneChanges);
  state.counters["hazards"] = static_cast<double>(TrafficStats::hazards);
}
BENCHMARK(BM_TrafficFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
