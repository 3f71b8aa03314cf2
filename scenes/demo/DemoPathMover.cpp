/*
 * Snaps to the first waypoint at start, then spends each frame's travel distance along the loop,
 * facing the way it moves.
 */
#include "scenes/demo/DemoPathMover.h"

#include "cabin/Time.h"

void DemoPathMover::Start() {
  if (!waypoints.empty()) transform().SetPosition(waypoints[0]);
  next_ = waypoints.size() > 1 ? 1 : 0;
}

void DemoPathMover::Update() {
  if (waypoints.size() < 2) return;
  float step = speed * cabin::Time::deltaTime();
  // Spend the whole step, even when it passes several waypoints.
  while (step > 0.0f) {
    const cabin::Vec3 here = transform().position();
    const cabin::Vec3 target = waypoints[next_];
    const float left = glm::length(target - here);
    if (left > step) {
      // No division by zero here: left is greater than step, which is positive.
      const cabin::Vec3 dir = (target - here) / left;
      transform().SetPosition(here + dir * step);
      transform().SetRotation(cabin::LookRotation(dir));
      return;
    }
    transform().SetPosition(target);
    step -= left;
    next_ = (next_ + 1) % waypoints.size();
    // Index 1 comes up next only after reaching waypoint 0, which closes a lap.
    if (next_ == 1) ++laps_;
  }
}
