#pragma once
// Glides an object from point to point with easing: each frame it closes 1 % of the way to the
// current target position and turns 1 % of the way to the target orientation; within the arrival
// distance it takes the next point and the next orientation, round and round. Points and
// orientations are in the object's parent space, so a prop moves with the road segment it stands on.
#include <vector>

#include "cabin/Component.h"
#include "cabin/Math.h"

class Move : public cabin::Component {
 public:
  static constexpr float kEase = 0.01f;  // share of the remaining way per frame

  std::vector<cabin::Vec3> points;
  std::vector<cabin::Vec3> orients;  // Euler degrees
  float accuracy = 0.25f;            // squared arrival distance
  cabin::Vec3 currentPosiition{0.0f};
  cabin::Vec3 targetPos{0.0f};
  cabin::Vec3 targetOr{0.0f};
  int indexp = 0;
  int indexo = 0;

  void Start() override;
  void Update() override;
};
