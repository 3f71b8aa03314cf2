// What one frame of a running drive costs, headless (no rendering): the road session, the player car,
// the traffic and the HUD logic. Also counts heap allocations per frame once the drive has run for
// ten seconds, when every pool is built and every one-off start-up step has happened: a running
// drive's frame should allocate nothing. Allocations are counted by replacing the global operator
// new of this benchmark executable.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "cabin/Engine.h"
#include "cabin/Log.h"
#include "cabin/PersistentStore.h"
#include "cabin/Scene.h"
#include "scenes/GameScenes.h"

namespace {

std::atomic<unsigned long long> allocations{0};

void* Allocate(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  const auto a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}

class DriveRun {
 public:
  DriveRun() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cabin-drive-bench-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    cabin::SetLogQuiet(true);
    store_ = cabin::PersistentStore::Open((dir_ / "profile.sqlite").string());
    cabin::PersistentStore::SetCurrent(store_.get());
    RegisterGameScenes();
    engine_.world().LoadNow(cabin::SceneManager::IndexOf("PlayScene"));
    engine_.RunFrames(600);  // the first ten seconds of the drive
  }
  ~DriveRun() {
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
  DriveRun drive;
  unsigned long long frames = 0;
  const unsigned long long before = allocations.load();
  for (auto _ : state) {
    drive.Frame();
    ++frames;
  }
  const unsigned long long allocated = allocations.load() - before;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocated) / static_cast<double>(frames) : 0.0;
  state.counters["allocs_total"] = static_cast<double>(allocated);
}
BENCHMARK(BM_DriveFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
