#pragma once
// Runs an object round a closed loop of waypoints at a steady speed in metres per second, whatever
// the spacing of the waypoints: each frame the step along the curve parameter is scaled so that the
// object moves percentsPerSecond of the loop's length per second. Position only.
#include "cabin/Component.h"
#include "road/NodePath.h"

class pathDene : public cabin::Component {
 public:
  NodePath waypointArray;           // in order; their current positions define the loop
  float percentsPerSecond = 0.2f;   // share of the loop's length per second
  float currentPathPercent = 0.0f;  // curve parameter 0..1 (not a share of the length)
  float pathVelocity = 0.0f;        // metres per second
  float pathLength = 0.0f;          // metres

  void Start() override;
  void Update() override;

 private:
  bool warned_ = false;
};
