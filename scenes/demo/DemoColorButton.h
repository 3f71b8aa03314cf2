#pragma once
// Switches its button's icon between white (off) and green (on) at each click, the way the HUD
// buttons show their state, and counts the clicks.
#include "cabin/Component.h"
#include "cabin/ui/UiEvent.h"

class DemoColorButton : public cabin::Component {
 public:
  void Start() override;
  void OnDestroy() override;
  int clicks() const { return clicks_; }
  bool on() const { return on_; }

 private:
  void Clicked();
  cabin::ListenerId listener_ = 0;
  int clicks_ = 0;
  bool on_ = false;
};
