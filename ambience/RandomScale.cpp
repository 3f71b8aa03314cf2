/*
 * Draws one size at start and uses it on all three axes, with the upper end of the draw set by
 * distance.
 */
#include "ambience/RandomScale.h"

#include "cabin/Random.h"
#include "cabin/Transform.h"

float RandomScale::MaximumAt(float distance, float maximum) {
  // 750 m with a maximum of 10 gives 2.5; at 1500 m the limit jumps from just under 5 to 10.
  if (distance < kFullRangeDistance) return distance / kFullRangeDistance * 0.5f * maximum;
  return maximum;
}

void RandomScale::Start() {
  cDistance = glm::length(transform().position());
  const float maximum = MaximumAt(cDistance, Random_range.y);
  rScale = cabin::Random::SceneryRange(Random_range.x, maximum);
  transform().SetLocalScale(cabin::Vec3(rScale));
}
