#pragma once
// Waits a number of real seconds, then runs its action once and removes its object. The desktop
// adverts use it for their load times; it lives on an object of its own that survives scene loads,
// so a load started in one scene may answer in the next (the action decides whether anyone listens).
#include <functional>

#include "cabin/Component.h"

namespace cabin {

class AdvertTimer : public Component {
 public:
  // Starts a timer on a new object; without a running game the action is dropped with a log line.
  static void After(float seconds, std::function<void()> action);

  void Update() override;

 private:
  float left_ = 0.0f;
  std::function<void()> action_;
};

}  // namespace cabin
