/*
 * Each frame paints the backdrop with the alpha worked out the frame before, then moves that alpha
 * by at most dt towards its target.
 */
#include "ambience/SleepwithAlpha.h"

#include "cabin/Math.h"
#include "cabin/Time.h"
#include "cabin/ui/RawImage.h"

void SleepwithAlpha::Start() { showtimer = 3.0f; }

void SleepwithAlpha::Update() {
  const float dt = cabin::Time::deltaTime();
  if (cabin::RawImage* backdrop = myelement.Get()) backdrop->color = cabin::Vec4(0.0f, 0.0f, 0.0f, a);
  if (Active) {
    if (showtimer > 0.0f)
      showtimer -= dt;
    else
      Active = false;
    a = cabin::MoveTowards(a, 0.8f, dt);
  } else {
    // Kept full during the fade-out, so a notice that becomes Active again gets its whole time.
    showtimer = 3.0f;
    a = cabin::MoveTowards(a, 0.0f, dt);
    if (a == 0.0f) gameObject().SetActive(false);
  }
}
