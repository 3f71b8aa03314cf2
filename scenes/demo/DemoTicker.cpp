/*
 * Starts an endless routine that adds one tick after each interval.
 */
#include "scenes/demo/DemoTicker.h"

void DemoTicker::Start() { StartRoutine(Tick()); }

cabin::Routine DemoTicker::Tick() {
  for (;;) {
    co_await cabin::Seconds{interval};
    ++ticks_;
  }
}
