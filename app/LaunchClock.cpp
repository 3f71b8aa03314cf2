#include "LaunchClock.h"

namespace {

// Made before any other static object of the program, so it stamps the earliest moment it runs.
__attribute__((init_priority(101))) const std::chrono::steady_clock::time_point launched =
    std::chrono::steady_clock::now();

}  // namespace

namespace LaunchClock {

std::chrono::steady_clock::time_point Start() { return launched; }

double MsTo(std::chrono::steady_clock::time_point moment) {
  return std::chrono::duration<double, std::milli>(moment - launched).count();
}

double MsSoFar() { return MsTo(std::chrono::steady_clock::now()); }

}  // namespace LaunchClock
