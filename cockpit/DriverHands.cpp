/*
 * Poses hands and forearms from the wheel's current transform, in LateUpdate so that turns made
 * during this frame's Update are already in it.
 */
#include "cockpit/DriverHands.h"

#include <glm/gtx/quaternion.hpp>

void DriverHands::LateUpdate() {
  if (!wheel) return;
  const cabin::Transform& rim = wheel->transform();
  for (const Side& side : sides) Place(side, rim);
}

void DriverHands::Place(const Side& side, const cabin::Transform& rim) const {
  if (!side.hand) return;
  const cabin::Vec3 grip = rim.TransformPoint(side.grip);
  side.hand->transform().SetPositionAndRotation(grip, rim.rotation());
  if (!side.forearm) return;
  // The wrist sits a little towards the driver from the grip.
  const cabin::Vec3 wrist = rim.TransformPoint(side.grip + cabin::Vec3(0.0f, 0.05f, 0.0f));
  const cabin::Vec3 elbow = transform().TransformPoint(side.elbow);
  const cabin::Vec3 along = wrist - elbow;
  const float length = glm::length(along);
  // So short a span gives no usable direction to divide out; the forearm keeps its last pose.
  if (length < 1e-4f) return;
  cabin::Transform& arm = side.forearm->transform();
  arm.SetPositionAndRotation(0.5f * (wrist + elbow), glm::rotation(cabin::Vec3(0, 1, 0), along / length));
  const cabin::Vec3 scale = arm.localScale();
  // Only the length along y changes; the bar keeps its thickness.
  arm.SetLocalScale({scale.x, length, scale.z});
}
