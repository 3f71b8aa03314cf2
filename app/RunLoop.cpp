/*
 * Tests the limits, the stop flag and the quit request before each frame, so a running frame is
 * always finished and a limit of 0 runs none.
 */
#include "RunLoop.h"

#include <chrono>

#include "cabin/Application.h"
#include "cabin/Engine.h"
#include "cabin/FrameLimiter.h"

void RunLoop::Run(const Limits& limits, const std::atomic<bool>& stop) {
  using Clock = std::chrono::steady_clock;
  cabin::FrameLimiter limiter;
  const auto start = Clock::now();
  double realSeconds = 0.0;
  while ((limits.frames < 0 || frames_ < limits.frames) &&
         (limits.realSeconds < 0 || realSeconds < limits.realSeconds) && !stop &&
         !cabin::Application::quitRequested()) {
    // The limiter's wait ends before t0 is taken, so the statistics hold the engine's work without
    // the idle time.
    const double frameSeconds = headless_ ? cabin::Engine::kHeadlessFrameSeconds : limiter.Wait();
    const auto t0 = Clock::now();
    engine_.Frame(frameSeconds);
    stats_.Add(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    realSeconds += frameSeconds;
    ++frames_;
    if (frames_ == 1 && afterFirstFrame_) afterFirstFrame_();
  }
  wallMs_ = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}
