#pragma once
// The game's one seeded random source (--seed); every random decision goes through it.
#include <cstdint>

#include "cabin/Math.h"

namespace cabin {

class Random {
 public:
  static void InitState(uint64_t seed);
  // Integer in [min, maxExclusive); min when the range is empty.
  static int Range(int min, int maxExclusive);
  // Float in [min, maxInclusive].
  static float Range(float min, float maxInclusive);
  static float value();  // [0, 1]
  static Vec3 insideUnitSphere();
  // Float in [min, maxInclusive] from a second sequence, seeded with the first, for choices that
  // only change how the world looks (sizes of scenery). Adding such scenery then leaves the road,
  // the traffic and the score of a seeded drive as they were.
  static float SceneryRange(float min, float maxInclusive);
};

}  // namespace cabin
