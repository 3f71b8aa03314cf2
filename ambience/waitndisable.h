#pragma once
// A short-lived notice: each time its object is shown it stays six seconds, then hides itself.
#include "cabin/Component.h"

class waitndisable : public cabin::Component {
 public:
  static constexpr float kShowSeconds = 6.0f;

  float timer = 0.0f;

  void OnEnable() override;
  void Update() override;
};
