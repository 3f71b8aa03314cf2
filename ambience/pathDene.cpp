#include "ambience/pathDene.h"

#include <cmath>
#include <cstdio>

#include "cabin/Log.h"
#include "cabin/Time.h"

void pathDene::Start() {
  pathLength = NodePathLength(waypointArray);
  pathVelocity = pathLength * percentsPerSecond;
  char line[160];  // formatted on the stack: a prop may start in the middle of a drive
  std::snprintf(line, sizeof line, "pathDene %s: path length %g, velocity %g", gameObject().name().c_str(),
                static_cast<double>(pathLength), static_cast<double>(pathVelocity));
  cabin::Log(line);
}

void pathDene::Update() {
  const float d = cabin::Time::deltaTime();
  if (d <= 0.0f || waypointArray.empty()) return;  // paused, or nothing to follow
  const float s = percentsPerSecond * d;
  const cabin::Vec3 q = NodePathPoint(waypointArray, currentPathPercent + s);
  const float v = glm::length(q - transform().position()) / d;
  if (v > 1e-6f && std::isfinite(v)) {
    currentPathPercent += s * pathVelocity / v;
  } else {
    // No distance to measure the step by (a loop of one point, or the object already there):
    // take the plain step rather than divide by nothing.
    currentPathPercent += s;
    if (!warned_ && pathLength <= 0.0f) {
      warned_ = true;
      cabin::Log("pathDene: the waypoints have no length; the object stays where they are");
    }
  }
  if (!std::isfinite(currentPathPercent)) currentPathPercent = 0.0f;
  if (currentPathPercent > 1.0f)
    currentPathPercent -= 1.0f;
  else if (currentPathPercent < 0.0f)
    currentPathPercent += 1.0f;
  transform().SetPosition(NodePathPoint(waypointArray, currentPathPercent));
}
