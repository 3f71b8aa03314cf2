#pragma once
// Counts whole seconds of game time with a routine, so the demo shows routines waiting on the clock.
#include "cabin/Component.h"

class DemoTicker : public cabin::Component {
 public:
  float interval = 1.0f;
  void Start() override;
  int ticks() const { return ticks_; }

 private:
  cabin::Routine Tick();
  int ticks_ = 0;
};
