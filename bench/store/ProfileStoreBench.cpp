// What the profile costs the frame loop: a set on an existing key (every frame, e.g. radio time), the
// once-a-second flush of one changed key among a full profile, and opening the profile at start-up.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "cabin/Log.h"
#include "cabin/PersistentStore.h"

namespace {

constexpr int kProfileKeys = 120;  // about what a long-played profile holds

class BenchDir {
 public:
  BenchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cabin-bench-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~BenchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string File() const { return (path_ / "profile.sqlite").string(); }

 private:
  std::filesystem::path path_;
};

void FillProfile(cabin::PersistentStore& store) {
  for (int i = 0; i < kProfileKeys; ++i) store.SetInt("Key" + std::to_string(i), i);
  store.SetString("carcol", "AQAAgD8AAAAAAAAAAAAAgD8=");
  store.Flush();
}

void BM_SetFloatOnExistingKey(benchmark::State& state) {
  BenchDir dir;
  auto store = cabin::PersistentStore::Open(dir.File());
  FillProfile(*store);
  float seconds = 0.0f;
  for (auto _ : state) {
    seconds += 1.0f / 60.0f;
    store->SetFloat("RHour", seconds);
  }
}
BENCHMARK(BM_SetFloatOnExistingKey);

void BM_FlushOneChangedKey(benchmark::State& state) {
  BenchDir dir;
  auto store = cabin::PersistentStore::Open(dir.File());
  FillProfile(*store);
  float seconds = 0.0f;
  for (auto _ : state) {
    seconds += 1.0f;
    store->SetFloat("RHour", seconds);
    benchmark::DoNotOptimize(store->Flush());
  }
}
BENCHMARK(BM_FlushOneChangedKey)->Unit(benchmark::kMicrosecond);

void BM_FlushIfDueBetweenFlushes(benchmark::State& state) {
  BenchDir dir;
  auto store = cabin::PersistentStore::Open(dir.File());
  FillProfile(*store);
  store->FlushIfDue(0.0);
  store->SetFloat("RHour", 1.0f);
  for (auto _ : state) store->FlushIfDue(0.5);
}
BENCHMARK(BM_FlushIfDueBetweenFlushes);

void BM_OpenProfile(benchmark::State& state) {
  BenchDir dir;
  FillProfile(*cabin::PersistentStore::Open(dir.File()));
  for (auto _ : state) benchmark::DoNotOptimize(cabin::PersistentStore::Open(dir.File()));
}
BENCHMARK(BM_OpenProfile)->Unit(benchmark::kMicrosecond);

}  // namespace
