#pragma once
// Side sensor of a traffic car: a trigger volume over the lane to the left, counting the car bodies
// (traffic or player) inside it. No traffic logic reads it yet; it mirrors the right one so a car knows both
// sides. The volume must not reach the car's own body, or the count never drops to 0.
#include "cabin/Component.h"

class AiLeftTrigger : public cabin::Component {
 public:
  int carCount = 0;

  void OnTriggerEnter(cabin::Collider& other) override;
  void OnTriggerExit(cabin::Collider& other) override;
};
