#include "vehicle/follower.h"

#include "cabin/Time.h"

void follower::Update() {
  if (path.empty()) return;  // nowhere to go: stay put rather than jump to the origin
  curve_.Refresh(path);
  curve_.PlaceOn(transform(), percent);  // the point NodePathPoint(path, percent) gives
  percent += kRate * cabin::Time::deltaTime();
  if (percent > 1.0f) percent = 0.0f;
}
