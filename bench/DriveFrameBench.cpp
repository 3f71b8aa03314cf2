// What one frame of a running drive costs, headless (no rendering): the road session, the player car,
// the traffic and the HUD logic. Also counts heap allocations per frame once the drive has run for
// ten seconds, when every pool is built and every one-off start-up step has happened: a running
// drive's frame should allocate nothing (bench/AllocationCounter counts them for the whole binary).
// The drive runs with its full traffic pool (nine cars, all switched on by then) and the autopilot at
// the wheel, so segments change and traffic is recycled as in play.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "cabin/Engine.h"
#include "cabin/Log.h"
#include "cabin/PersistentStore.h"
#include "cabin/Scene.h"
#include "cockpit/HudStats.h"
#include "radio/HudnRadio.h"
#include "road/ProfileStore.h"
#include "road/SceneContract.h"
#include "scenes/GameScenes.h"
#include "support/AllocationCounter.h"
#include "tools/Autopilot.h"
#include "traffic/TrafficStats.h"

namespace {

class DriveRun {
 public:
  // radio: the car radio on from the start, searching (no player reaches a network here), stepping to
  // the next station every 15 seconds with its static loop playing.
  explicit DriveRun(bool radio = false) {
    HudnRadio::SwitchOnAtDriveStart(radio);
    std::string pattern = (std::filesystem::temp_directory_path() / "cabin-drive-bench-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    cabin::SetLogQuiet(true);
    store_ = cabin::PersistentStore::Open((dir_ / "profile.sqlite").string());
    cabin::PersistentStore::SetCurrent(store_.get());
    RegisterGameScenes();
    // A returning player with diamonds to spare: the balances are stored already, and every crash
    // is continued, so the drive runs on through its crash screens and countdowns and never reloads.
    for (std::string_view key :
         {ProfileKey::Budget, ProfileKey::PointTotal, ProfileKey::Pass, ProfileKey::LastFinished})
      ProfileStore::SetInt(key, 0);
    for (std::string_view key : {ProfileKey::Driven, ProfileKey::RHour}) ProfileStore::SetFloat(key, 0.0f);
    ProfileStore::SetInt(ProfileKey::Dias, 1000000);
    EnableAutopilot();  // a drive that moves: segment changes, recycles, lane changes, crashes
    engine_.world().LoadNow(cabin::SceneManager::IndexOf(SceneName::PlayScene));
    engine_.RunFrames(600);  // the first ten seconds of the drive
  }
  ~DriveRun() {
    EnableAutopilot(false);
    HudnRadio::SwitchOnAtDriveStart(false);
    cabin::PersistentStore::SetCurrent(nullptr);
    store_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    cabin::SetLogQuiet(false);
  }
  void Frame() { engine_.Frame(cabin::Engine::kHeadlessFrameSeconds); }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<cabin::PersistentStore> store_;
  cabin::Engine engine_{1};
};

void BM_DriveFrame(benchmark::State& state) {
  DriveRun drive(state.range(0) != 0);
  unsigned long long frames = 0;
  const long long before = AllocationCounter::Total();
  for (auto _ : state) {
    drive.Frame();
    ++frames;
  }
  const auto allocated = static_cast<unsigned long long>(AllocationCounter::Total() - before);
  state.counters["allocs_per_frame"] =
      frames ? static_cast<double>(allocated) / static_cast<double>(frames) : 0.0;
  state.counters["allocs_total"] = static_cast<double>(allocated);
  state.counters["traffic_on"] = static_cast<double>(TrafficStats::trafficOn);
  state.counters["recycles"] = static_cast<double>(TrafficStats::recycles);
  state.counters["crashes"] = static_cast<double>(HudStats::crashes);
  state.counters["restarts"] = static_cast<double>(HudStats::restarts);
}
// Argument 1: with the radio searching for a signal (what a drive without a network does).
BENCHMARK(BM_DriveFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
