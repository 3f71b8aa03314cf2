#pragma once
// Side sensor of a traffic car: a trigger volume over the lane to the right, counting the car bodies
// (traffic or player) inside it. A car may change lane to the right only while this reads 0.
// The volume must not reach the car's own body, or the count never drops to 0.
#include "cabin/Component.h"

class AiRightTrigger : public cabin::Component {
 public:
  int carCount = 0;

  void OnTriggerEnter(cabin::Collider& other) override;
  void OnTriggerExit(cabin::Collider& other) override;
};
