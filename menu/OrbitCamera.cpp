/*
 * Turns drags, pinches and wheel steps into a yaw, a pitch and a wanted distance, then moves the
 * camera towards the point they describe. Update settles Zooming and desiredDistance, and
 * LateUpdate uses both in the same frame, leaving the angles alone during a pinch. The glide is
 * smoothed twice, first the distance and then each axis of the position, with the velocities kept
 * in members between frames.
 */
#include "menu/OrbitCamera.h"

#include <algorithm>
#include <cmath>

#include "cabin/Input.h"
#include "cabin/SceneObject.h"
#include "cabin/Time.h"

namespace {

// The clamp as the garage has always done it, the lower limit tested first: with the limits crossed
// a value below the minimum gets the minimum and any other the maximum.
float ClampLowFirst(float value, float low, float high) {
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

// The first two touches (pointer ids above 0; the mouse is pointer 0).
int Touches(const cabin::Pointer*& a, const cabin::Pointer*& b) {
  int count = 0;
  for (int i = 0; i < cabin::Input::pointerCount(); ++i) {
    const cabin::Pointer& p = cabin::Input::GetPointer(i);
    if (p.id == 0 || p.phase == cabin::PointerPhase::Ended || p.phase == cabin::PointerPhase::Canceled)
      continue;
    if (count == 0)
      a = &p;
    else if (count == 1)
      b = &p;
    // Counting goes on past two, so a third finger gives 3 and fails the caller's test for exactly
    // 2. Below two, b is left as the caller set it.
    ++count;
  }
  return count;
}

}  // namespace

float OrbitCamera::SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x). Going from 1 to 0 at rest with smoothTime 0.1 and dt 0.05 gives omega
  // 20, x 1, decay about 0.368 and a result of about 0.737.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0.0f) == (result > target)) {
    result = target;
    // result equals target here, so this is 0; the test keeps a zero dt out of the division.
    velocity = dt > 0.0f ? (result - target) / dt : 0.0f;
  }
  return result;
}

void OrbitCamera::Start() {
  const cabin::SceneObject* target = TargetLookAt.Get();
  const float d = target ? glm::length(target->transform().position() - transform().position()) : Distance;
  Distance = startingDistance = d;
  mouseX = mouseY = 0.0f;
  Work = true;
  DistanceMax = 4.4f;
  // Distance still holds the placed distance, so the view glides from there to 4.4.
  desiredDistance = 4.4f;
  position = transform().position();
}

void OrbitCamera::Reset() {
  mouseX = mouseY = 0.0f;
  // position and the velocities are kept, so the camera glides back instead of jumping.
  Distance = desiredDistance = startingDistance;
}

void OrbitCamera::Update() {
  if (!Work) return;
  const cabin::Pointer* p0 = nullptr;
  const cabin::Pointer* p1 = nullptr;
  if (Touches(p0, p1) == 2) {
    Zooming = true;
    const float before = glm::length((p0->position - p0->delta) - (p1->position - p1->delta));
    const float now = glm::length(p0->position - p1->position);
    // Closing fingers make before larger than now, which lengthens the distance.
    desiredDistance =
        ClampLowFirst(desiredDistance + (before - now) * MouseWheelSensitivity, DistanceMin, DistanceMax);
  } else {
    Zooming = false;
  }
  // The wheel zooms on a desktop: a step up brings the camera closer.
  if (const float steps = cabin::Input::mouseScroll(); steps != 0.0f)
    desiredDistance = ClampLowFirst(desiredDistance - steps * WheelStep, DistanceMin, DistanceMax);
}

void OrbitCamera::LateUpdate() {
  const cabin::SceneObject* target = TargetLookAt.Get();
  if (!Work || !target) return;
  const cabin::Vec2 pointer = cabin::Input::mousePosition();
  if (cabin::Input::GetMouseButtonDown(0)) {
    startxp = pointer.x;
    startyp = pointer.y;
  }
  if (!Zooming) {
    if (cabin::Input::GetMouseButton(0)) {
      // Screen y grows upwards here, so dragging up lowers the pitch.
      mouseX += (pointer.x - startxp) * X_MouseSensitivity;
      mouseY += (startyp - pointer.y) * Y_MouseSensitivity;
      startxp = pointer.x;
      startyp = pointer.y;
    }
    while (mouseY < -360.0f) mouseY += 360.0f;
    while (mouseY > 360.0f) mouseY -= 360.0f;
    // By now a pitch of 380 has been wrapped to 20, which the default limits of 15 and 70 let
    // through.
    mouseY = ClampLowFirst(mouseY, Y_MinLimit, Y_MaxLimit);
  }
  const float dt = cabin::Time::deltaTime();
  Distance = SmoothDamp(Distance, desiredDistance, velocityDistance, DistanceSmooth, dt);
  const cabin::Vec3 centre = target->transform().position();
  desiredPosition =
      centre + cabin::EulerToQuat(cabin::Vec3(mouseY, mouseX, 0.0f)) * cabin::Vec3(0.0f, 0.0f, -Distance);
  position.x = SmoothDamp(position.x, desiredPosition.x, velX, X_Smooth, dt);
  position.y = SmoothDamp(position.y, desiredPosition.y, velY, Y_Smooth, dt);
  // z shares X_Smooth, so both horizontal axes lag alike.
  position.z = SmoothDamp(position.z, desiredPosition.z, velZ, X_Smooth, dt);
  transform().SetPosition(position);
  transform().LookAt(centre);
}
