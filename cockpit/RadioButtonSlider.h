#pragma once
// Slides a group of radio buttons to local height 115 while Sleep is set and back to 0 otherwise, at
// 500 units a second of game time; switches itself off once there. What switches it on and sets
// Sleep is the scene's wiring.
#include "cabin/Component.h"

class RadioButtonSlider : public cabin::Component {
 public:
  static constexpr float kSleepHeight = 115.0f;
  static constexpr float kUnitsPerSecond = 500.0f;

  bool Sleep = false;

  void Update() override;
};
