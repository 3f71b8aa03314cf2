#pragma once
// Runs engine frames until a frame or time limit, a quit request or a stop flag, and keeps the frame
// figures for the summary. Headless frames last exactly 1/60 s; windowed frames last their real time.
#include <atomic>
#include <functional>
#include <utility>

#include "FrameStats.h"

namespace cabin {
class Engine;
}

class RunLoop {
 public:
  struct Limits {
    long long frames = -1;      // -1: none
    double realSeconds = -1.0;  // -1: none (windowed --seconds)
  };

  RunLoop(cabin::Engine& engine, bool headless) : engine_(engine), headless_(headless) {}
  void Run(const Limits& limits, const std::atomic<bool>& stop);
  // Runs once, right after the first frame: start-up work that need not delay the first picture.
  void AfterFirstFrame(std::function<void()> work) { afterFirstFrame_ = std::move(work); }

  long long frames() const { return frames_; }
  double wallMs() const { return wallMs_; }
  const FrameStats& stats() const { return stats_; }

 private:
  cabin::Engine& engine_;
  const bool headless_;
  FrameStats stats_;
  long long frames_ = 0;
  double wallMs_ = 0.0;
  std::function<void()> afterFirstFrame_;
};
