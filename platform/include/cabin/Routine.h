#pragma once
// Routines: C++20 coroutines run by the engine's frame loop. A routine body co_awaits NextFrame{},
// EndOfFrame{}, Seconds{s} (scaled game time, frozen while the time scale is 0) or RealSeconds{s}
// (unscaled). Start one with Component::StartRoutine; it runs at once up to its first wait and dies
// with its component's object (destroyed or deactivated).
#include <coroutine>
#include <exception>
#include <utility>

namespace cabin {

struct NextFrame {};
struct EndOfFrame {};
struct Seconds {
  float seconds = 0.0f;
};
struct RealSeconds {
  float seconds = 0.0f;
};

enum class RoutineWait { None, NextFrame, EndOfFrame, Seconds, RealSeconds };

class Routine {
 public:
  struct promise_type {
    RoutineWait wait = RoutineWait::None;
    double resumeAt = 0.0;  // game or real time, by wait kind

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    std::suspend_always await_transform(NextFrame) {
      wait = RoutineWait::NextFrame;
      return {};
    }
    std::suspend_always await_transform(EndOfFrame) {
      wait = RoutineWait::EndOfFrame;
      return {};
    }
    std::suspend_always await_transform(Seconds s);
    std::suspend_always await_transform(RealSeconds s);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

// Identifies a running routine so it can be stopped; stays valid (and harmless) after it ends.
struct RoutineId {
  unsigned long long value = 0;
};

}  // namespace cabin
