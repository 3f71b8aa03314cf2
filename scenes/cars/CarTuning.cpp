#include "scenes/cars/CarTuning.h"

#include <algorithm>

#include "scenes/cars/CarTable.h"
#include "vehicle/PathFollover.h"

namespace CarTuning {

float EngineTorqFor(float topSpeed, float zeroTo100, int gears) {
  const int n = std::max(gears, 2);
  const float total = static_cast<float>(n * (n + 1) / 2);
  constexpr float kTarget = 100.0f;
  float weighted = 0.0f;  // sum over the gears of (speed covered in the gear) x (gear number)
  int upshifts = 0;
  float low = 0.0f;
  for (int g = 0; g < n; ++g) {
    const float high = g == n - 1 ? topSpeed : low + static_cast<float>(g + 1) * topSpeed / total;
    const float covered = std::max(0.0f, std::min(high, kTarget) - std::max(low, kRollingFloor));
    weighted += covered * static_cast<float>(g + 1);
    if (g < n - 1 && high < kTarget) ++upshifts;
    low = high;
  }
  // The time spent pulling; a 0-100 time shorter than the shifts alone gets the strongest engine
  // the shifts allow.
  const float pulling = std::max(zeroTo100 - static_cast<float>(upshifts) * kShiftSeconds, 0.5f);
  return kYigilma + weighted / pulling;
}

void Apply(const CarSpec& car, PathFollover& follower) {
  follower.GearCount = car.gears;
  follower.MaxSpeed = car.topSpeed;
  follower.EngineTorq = EngineTorqFor(car.topSpeed, car.zeroTo100, car.gears);
  follower.Yigilma = kYigilma;
  follower.BrakeForce = 24.0f;
  follower.GearShiftTime = kShiftSeconds;
  follower.MinEngineRpm = 800.0f;
  // Small engines rev higher; the classics and the muscle car run out of breath early.
  follower.MaxEngineRpm = car.gears <= 4 ? 5600.0f : 6500.0f + 150.0f * static_cast<float>(car.gears - 5);
}

}  // namespace CarTuning
