/*
 * Counts a one-second pulse down while easing scale and alpha, then resets both.
 */
#include "menu/CityVurgu.h"

#include "cabin/Math.h"
#include "cabin/SceneObject.h"
#include "cabin/Time.h"
#include "cabin/ui/Image.h"

void CityVurgu::Start() { vurgu = 1.0f; }

void CityVurgu::Update() {
  const float dt = cabin::Time::deltaTime();
  if (vurgu > 0.0f) {
    // Each frame closes 2 * dt of the remaining gap: at 0.02 seconds, scale 1 becomes 1.012.
    transform().SetLocalScale(cabin::Lerp(transform().localScale(), cabin::Vec3(1.3f), 2.0f * dt));
    a = cabin::Lerp(a, 0.0f, 2.0f * dt);
    vurgu -= dt;
  } else {
    transform().SetLocalScale(cabin::Vec3(1.0f));
    vurgu = 1.0f;
    a = 0.8f;
  }
  if (cabin::Image* image = m.Get()) image->color.w = a;
}
