/*
 * Drives the game loop. The one live Engine owns the World and the subsystems, and Frame takes
 * them through a fixed order: clocks, events and posted functions, input, fixed steps, updates,
 * rendering, then destruction, scene loads and saving. The clock is advanced first because the
 * later stages read it.
 */
#include "cabin/Engine.h"

#include <cstdlib>

#include "cabin/Input.h"
#include "cabin/Log.h"
#include "cabin/PersistentStore.h"
#include "cabin/Random.h"
#include "cabin/audio/AudioSystem.h"
#include "cabin/ui/EventSystem.h"
#include "physics/PhysicsSystem.h"

namespace cabin {
namespace {
Engine* currentEngine = nullptr;
// A frame longer than this (a breakpoint, a stalled window) advances game time by this much only.
constexpr double kMaxFrameSeconds = 0.25;
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

Engine::Engine(uint64_t seed) {
  if (currentEngine) {
    Log("engine: a second Engine was created while one exists");
    std::abort();
  }
  currentEngine = this;
  // Seeded before the World and the systems exist, so random numbers drawn while they are built
  // also follow the seed.
  Random::InitState(seed);
  Input::Reset();
  world_ = std::make_unique<World>();
  world_->SetBeforeSceneChange([this] {
    if (store_) store_->FlushAndBackUp();
    for (auto& s : systems_) s->OnSceneUnloading();
  });
  world_->SetAfterSceneChange([this] {
    for (auto& s : systems_) s->OnSceneLoaded();
  });
  // Headless subsystems are installed here; windowed backends replace or join them.
  AddSystem(std::make_unique<EventSystem>());  // UI pointer events come before the physics step
  AddSystem(std::make_unique<PhysicsSystem>());
  AddSystem(std::make_unique<AudioSystem>());
}

Engine::~Engine() {
  if (store_) store_->Flush();
  // The World goes before the systems, and currentEngine is cleared last, so component destructors
  // can still reach both through Engine::Current.
  world_.reset();
  systems_.clear();
  if (currentEngine == this) currentEngine = nullptr;
}

Engine& Engine::Current() {
  if (!currentEngine) {
    Log("engine: no engine exists");
    std::abort();
  }
  return *currentEngine;
}

Engine* Engine::CurrentOrNull() { return currentEngine; }

EngineSystem& Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
  systems_.push_back(std::move(system));
  // The reference survives later additions: growing the vector moves the pointers, not the
  // systems.
  return *systems_.back();
}

void Engine::RunFixedSteps() {
  clock_.fixedAccumulator += clock_.deltaTime;
  int steps = 0;
  // The small tolerance lets a step run when rounding leaves the accumulator a hair below a full
  // step.
  while (clock_.fixedAccumulator + 1e-9 >= clock_.fixedDeltaTime) {
    clock_.fixedAccumulator -= clock_.fixedDeltaTime;
    // With a 0.02 s step, a 0.25 s frame holds 12 steps; 8 run, and the ninth pass drops the rest.
    if (++steps > kMaxFixedStepsPerFrame) {
      clock_.fixedAccumulator = 0.0;  // falling behind: drop the backlog instead of spiralling
      break;
    }
    clock_.inFixedStep = true;
    world_->RunFixedUpdates();
    for (auto& s : systems_) s->OnFixedStep();
    clock_.inFixedStep = false;
  }
}

void Engine::Frame(double realSeconds) {
  if (realSeconds < 0.0) realSeconds = 0.0;
  // After a 2 s stall, game time gains 0.25 s times the scale, while unscaled time gains the full
  // 2 s.
  const double gameFrame = realSeconds < kMaxFrameSeconds ? realSeconds : kMaxFrameSeconds;
  ++clock_.frameCount;
  clock_.unscaledDeltaTime = static_cast<float>(realSeconds);
  clock_.unscaledTime += realSeconds;
  const double scale = clock_.effectiveScale();
  clock_.deltaTime = static_cast<float>(gameFrame * scale);
  clock_.time += gameFrame * scale;

  for (auto& s : systems_) s->OnPollEvents();
  // Swapped out before running, so a function that lands in posted_ meanwhile waits for the next
  // frame and cannot disturb this loop.
  running_.swap(posted_);
  for (auto& fn : running_) fn();
  running_.clear();
  for (auto& s : systems_) s->OnInput();
  world_->RunStarts();
  RunFixedSteps();
  // Repeated so that starts which became due during the fixed steps run before the updates.
  world_->RunStarts();
  world_->RunUpdates();
  world_->ResumeRoutines(RoutineWait::NextFrame, clock_.time, clock_.unscaledTime);
  world_->RunLateUpdates();
  for (auto& s : systems_) s->OnRender();
  world_->ResumeRoutines(RoutineWait::EndOfFrame, clock_.time, clock_.unscaledTime);
  world_->DestroyPending();
  world_->ProcessSceneLoads();
  if (store_) store_->FlushIfDue(clock_.unscaledTime);
  for (auto& s : systems_) s->OnFrameEnd(realSeconds);
  // Cleared last, so presses and releases recorded while polling stay visible to the whole frame.
  Input::BeginFrame();
}

void Engine::RunFrames(int n) {
  for (int i = 0; i < n; ++i) Frame(kHeadlessFrameSeconds);
}

}  // namespace cabin
