#pragma once
// Paces a windowed frame loop: Wait() sleeps until the frame-rate target (Application::
// targetFrameRate()) allows the next frame and returns the real seconds since the previous call.
#include <chrono>

namespace cabin {

class FrameLimiter {
 public:
  // Seconds the frame that just ended lasted; 1/60 on the first call.
  double Wait();

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point last_{};
  Clock::time_point next_{};
  bool started_ = false;
};

}  // namespace cabin
