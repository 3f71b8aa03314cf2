/*
 * Counts the hold in t first; after that each frame takes the share dt off the alpha that is left,
 * so the fade slows as it clears.
 */
#include "ambience/LoseAlpha.h"

#include "cabin/Time.h"
#include "cabin/ui/Image.h"

void LoseAlpha::Start() {
  if (cabin::Image* image = m.Get()) image->color = cabin::Vec4(0.0f, 0.0f, 0.0f, 1.0f);
}

void LoseAlpha::Update() {
  const float dt = cabin::Time::deltaTime();
  if (t < kHoldSeconds) {
    t += dt;
    return;
  }
  cabin::Image* image = m.Get();
  if (!image || image->color.w == 0.0f) {
    SetEnabled(false);
    return;
  }
  image->color = cabin::Vec4(0.0f, 0.0f, 0.0f, cabin::Lerp(image->color.w, 0.0f, dt));
}
