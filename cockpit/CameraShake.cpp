/*
 * Eases the camera towards one of two points: the jolt's target while shakeDuration lasts,
 * otherwise the rest position. Randomizer offsets the jolt from the rest position that OnEnable
 * records, so enabling has to come first.
 */
#include "cockpit/CameraShake.h"

#include "cabin/Random.h"
#include "cabin/Time.h"
#include "cabin/render/Camera.h"

void CameraShake::OnEnable() {
  if (cabin::SceneObject* cam = camTransform.Get()) originalPos = cam->transform().localPosition();
}

void CameraShake::Randomizer() {
  randompos = originalPos + cabin::Random::insideUnitSphere() * shakeAmount;
  shakeDuration = 0.1f;
}

void CameraShake::Update() {
  const float dt = cabin::Time::deltaTime();
  if (!camTransform)
    if (cabin::Camera* main = cabin::Camera::main()) camTransform = &main->gameObject();
  // Switching off still lets this frame's step run.
  if (worktime > 0.0f)
    worktime -= dt;
  else
    SetEnabled(false);
  cabin::SceneObject* cam = camTransform.Get();
  if (!cam) return;
  cabin::Transform& t = cam->transform();
  if (shakeDuration > 0.0f) {
    // At 60 frames a second a step covers 5/60, a twelfth, of the remaining gap.
    t.SetLocalPosition(cabin::Lerp(t.localPosition(), randompos, 5.0f * dt));
    shakeDuration -= dt * decreaseFactor;
  } else {
    shakeDuration = 0.0f;
    t.SetLocalPosition(cabin::Lerp(t.localPosition(), originalPos, 5.0f * dt));
  }
}
