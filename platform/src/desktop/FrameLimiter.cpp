#include "cabin/FrameLimiter.h"

#include <thread>

#include "cabin/Application.h"

namespace cabin {

double FrameLimiter::Wait() {
  const int fps = Application::targetFrameRate();
  auto now = Clock::now();
  if (!started_) {
    started_ = true;
    last_ = next_ = now;
    return 1.0 / 60.0;
  }
  if (fps > 0) {
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    next_ += period;
    // After a long stall start counting afresh rather than racing to catch up.
    if (next_ < now - period) next_ = now;
    if (next_ > now) {
      std::this_thread::sleep_until(next_);
      now = Clock::now();
    }
  }
  const double seconds = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  return seconds;
}

}  // namespace cabin
