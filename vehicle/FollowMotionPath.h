#pragma once
// Moves its object along a MotionPath at a steady speed in world units per second, once per physics
// step, facing the way it travels (negative speeds run backwards, facing back along the route).
// With loop set it goes round for ever; without, it stops once past the end. A NaN speed or a route
// without length leaves the object where it is (said once in the log).
#include "cabin/Component.h"
#include "cabin/Ref.h"

class MotionPath;

class FollowMotionPath : public cabin::Component {
 public:
  cabin::Ref<MotionPath> motionPath;
  float startPosition = 0.0f;  // share of the route's length
  float speed = 1.0f;          // world units per second; negative runs backwards
  bool loop = true;
  float uv = 0.0f;  // current share of the route's length

  void Start() override;
  void FixedUpdate() override;

 private:
  bool warned_ = false;
};
