#pragma once
// The player car's working dashboard: a rev counter and a speedometer in front of the driver (dial
// faces with scales and figures, lit arcs, needles, the speed in digits), the radio's display in the
// middle of the dash (station, song, data used), the radio's static loop, and the HudnRadio that
// drives them all and turns the steering wheel.
#include "cabin/Math.h"

namespace cabin {
class SceneObject;
}  // namespace cabin
class HudnRadio;

struct DashboardParts {
  cabin::SceneObject* cabin = nullptr;  // what the dashboard is built into (moves with the car body)
  cabin::SceneObject* wheel = nullptr;  // the steering wheel, spun about its local z by the radio
  float topSpeed = 200.0f;              // km/h, for the speedometer's figures
  float redline = 6500.0f;              // rpm, for the rev counter's figures
  float wheelLock = 150.0f;             // steering wheel degrees at full lock
};

HudnRadio& BuildDashboard(cabin::SceneObject& car, const DashboardParts& parts);
