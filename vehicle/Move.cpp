/*
 * Eases an object round a list of local positions, with a list of orientations stepped alongside,
 * and disables itself in Start when there are no points, which keeps Update's modulo from dividing
 * by zero.
 */
#include "vehicle/Move.h"

#include "cabin/Log.h"
#include "cabin/SceneObject.h"
#include "cabin/Transform.h"

void Move::Start() {
  indexp = 0;
  indexo = 0;
  if (points.empty()) {
    cabin::Log("Move " + gameObject().name() + ": no points to glide between");
    SetEnabled(false);
    return;
  }
  targetPos = points[0];
  // Without orientations the object keeps the rotation it started with.
  targetOr = orients.empty() ? transform().localEulerAngles() : orients[0];
}

void Move::Update() {
  currentPosiition = transform().localPosition();
  const cabin::Vec3 gap = targetPos - currentPosiition;
  // Both sides are squared: 0.25 means arrival within 0.5 units.
  if (glm::dot(gap, gap) < accuracy) {
    // A continuous round: both indices wrap, each at the length of its own list.
    indexp = (indexp + 1) % static_cast<int>(points.size());
    targetPos = points[static_cast<size_t>(indexp)];
    if (!orients.empty()) {
      indexo = (indexo + 1) % static_cast<int>(orients.size());
      targetOr = orients[static_cast<size_t>(indexo)];
    }
  }
  transform().SetLocalPosition(cabin::Lerp(currentPosiition, targetPos, kEase));
  transform().SetLocalRotation(
      cabin::Slerp(transform().localRotation(), cabin::EulerToQuat(targetOr), kEase));
}
