#pragma once
// Moves its object round a closed loop of waypoints at a steady speed (the engine demo's traffic).
#include <vector>

#include "cabin/Component.h"
#include "cabin/Math.h"

class DemoPathMover : public cabin::Component {
 public:
  std::vector<cabin::Vec3> waypoints;
  float speed = 10.0f;  // metres per second of game time

  void Start() override;
  void Update() override;
  int laps() const { return laps_; }

 private:
  size_t next_ = 1;
  int laps_ = 0;
};
