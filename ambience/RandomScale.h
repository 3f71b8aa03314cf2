#pragma once
// Gives a scenery object a random size at start, uniform between the minimum and the maximum of
// Random_range. Objects near the world origin may grow less: below 1500 m the maximum shrinks in
// proportion to the distance (half of it at 1500 m), so nearby pieces stay close to their modelled size.
// The draw comes from the scenery sequence, so sizes never change what the road or the traffic do.
#include "cabin/Component.h"
#include "cabin/Math.h"

class RandomScale : public cabin::Component {
 public:
  static constexpr float kFullRangeDistance = 1500.0f;

  cabin::Vec2 Random_range{1.0f, 10.0f};  // minimum, maximum
  float rScale = 1.0f;
  float cDistance = 0.0f;  // distance from the world origin at start

  void Start() override;
  // The largest size an object this far from the origin may get.
  static float MaximumAt(float distance, float maximum);
};
