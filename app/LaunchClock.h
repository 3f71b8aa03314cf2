#pragma once
// The moment the program started, as near as it can tell: before main, when its first static object
// is made (the dynamic loader has run by then, a few milliseconds the clock cannot see). Start-up
// figures count from here.
#include <chrono>

namespace LaunchClock {

std::chrono::steady_clock::time_point Start();
// Milliseconds from the start to a later moment.
double MsTo(std::chrono::steady_clock::time_point moment);
double MsSoFar();

}  // namespace LaunchClock
