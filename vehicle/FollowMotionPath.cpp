#include "vehicle/FollowMotionPath.h"

#include <cmath>

#include "cabin/Log.h"
#include "cabin/SceneObject.h"
#include "cabin/Time.h"
#include "cabin/Transform.h"
#include "vehicle/MotionPath.h"

void FollowMotionPath::Start() {
  uv = startPosition;
  MotionPath* path = motionPath.Get();
  if (!path) {
    SetEnabled(false);
    return;
  }
  if (!path->built()) path->Rebuild();
}

void FollowMotionPath::FixedUpdate() {
  const MotionPath* path = motionPath.Get();
  if (!path) return;
  const float length = path->length();
  if (std::isnan(speed) || path->degenerate() || !(length > 0.0f)) {
    if (!warned_) {
      warned_ = true;
      cabin::Log("FollowMotionPath " + gameObject().name() +
                 ": no speed or no route to follow; standing still");
    }
    return;
  }
  uv += speed / length * cabin::Time::fixedDeltaTime();
  if (loop) {
    uv = std::fmod(uv < 0.0f ? uv + 1.0f : uv, 1.0f);
  } else if (uv > 1.0f) {
    SetEnabled(false);  // placed once more below, at the end it overshot
  }
  // The share of the length is turned into the curve parameter once for both the heading and the
  // point (NormalOnNormalizedPath and PointOnNormalizedPath each do it on their own).
  const float t = path->NormalizedUV(uv);
  cabin::Vec3 forward = path->NormalOnPath(t);
  if (speed <= 0.0f) forward = -forward;
  transform().SetPosition(path->PointOnPath(t));
  if (glm::dot(forward, forward) > 1e-12f)
    transform().SetRotation(cabin::LookRotation(glm::normalize(forward)));
}
