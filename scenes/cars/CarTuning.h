#pragma once
// Turns a garage car's figures (top speed, 0-100 time, gears) into the drive's engine tuning, so a
// car reaches 100 km/h at full throttle in the time its stat bar promises.
class PathFollover;
struct CarSpec;

namespace CarTuning {

// The drag and shift time every car of the game shares, and the speed a drive rolls at from the start.
inline constexpr float kYigilma = 6.0f;
inline constexpr float kShiftSeconds = 0.3f;
inline constexpr float kRollingFloor = 10.0f;

// Engine torque that takes the gearbox of `gears` gears up to `topSpeed` from the rolling floor to
// 100 km/h in `zeroTo100` seconds: each gear covers a band of the speed range in proportion to its
// number and pulls in inverse proportion to it, and every upshift below 100 costs the shift time.
float EngineTorqFor(float topSpeed, float zeroTo100, int gears);

// Writes the car's tuning into the drive's follower (gears, top speed, torque, drag, brakes, rpm).
void Apply(const CarSpec& car, PathFollover& follower);

}  // namespace CarTuning
