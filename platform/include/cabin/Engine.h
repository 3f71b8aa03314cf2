#pragma once
// The engine runtime: one World, the clock, the subsystems, and the frame loop in its fixed order:
// events and UI callbacks; fixed steps (FixedUpdate, then physics); pending Starts; Update; routines
// waiting for the next frame or for seconds; LateUpdate; render; routines waiting for the end of the
// frame; deferred destruction; scene changes; profile flush when due.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "cabin/EngineSystem.h"
#include "cabin/HoldSet.h"
#include "cabin/World.h"

namespace cabin {

class PersistentStore;

class Engine {
 public:
  static constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

  // Creates the world, the clock and the headless subsystems, seeds the random source, and makes
  // itself current. Only one Engine exists at a time.
  explicit Engine(uint64_t seed = 0);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull();

  World& world() { return *world_; }

  // Adds a subsystem; they run in the order added.
  EngineSystem& AddSystem(std::unique_ptr<EngineSystem> system);
  template <typename T>
  T* GetSystem() const {
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  // Removes and returns the first subsystem of type T (a windowed backend replacing a headless one).
  template <typename T>
  std::unique_ptr<EngineSystem> RemoveSystem() {
    for (auto it = systems_.begin(); it != systems_.end(); ++it)
      if (dynamic_cast<T*>(it->get())) {
        auto s = std::move(*it);
        systems_.erase(it);
        return s;
      }
    return nullptr;
  }

  // The store the frame loop flushes when due and on every scene load (not owned; may be null).
  void SetStore(PersistentStore* store) { store_ = store; }
  PersistentStore* store() const { return store_; }

  // Runs fn on the game thread at the start of the next frame (outside-world events use this, so
  // their handlers never run inside the call that caused them).
  void Post(std::function<void()> fn) { posted_.push_back(std::move(fn)); }

  // Runs one whole frame that lasted realSeconds of real time.
  void Frame(double realSeconds);
  // Runs n headless frames of 1/60 s.
  void RunFrames(int n);

  // Clock state (read through cabin::Time).
  struct Clock {
    double time = 0.0;
    double unscaledTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;  // as set; effectiveScale() is what the frame uses
    HoldSet still;           // reasons holding the scaled clock at 0
    float fixedDeltaTime = 0.02f;
    double fixedAccumulator = 0.0;
    long long frameCount = 0;
    bool inFixedStep = false;
    float effectiveScale() const { return still.held() ? 0.0f : timeScale; }
  };
  Clock& clock() { return clock_; }

 private:
  void RunFixedSteps();
  std::unique_ptr<World> world_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  Clock clock_;
  PersistentStore* store_ = nullptr;
  std::vector<std::function<void()>> posted_;
  std::vector<std::function<void()>> running_;
};

}  // namespace cabin
