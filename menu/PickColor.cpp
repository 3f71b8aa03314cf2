/*
 * Blends the image a fraction of the remaining way each frame, so the fade slows as it nears the
 * goal.
 */
#include "menu/PickColor.h"

#include "cabin/Time.h"

namespace {
float SquaredDifference(const cabin::Vec4& a, const cabin::Vec4& b) {
  const cabin::Vec4 d = a - b;
  return glm::dot(d, d);
}
}  // namespace

void PickColor::Start() {
  iam = GetComponent<cabin::Image>();
  if (HasChild && transform().childCount() > 0)
    myc = transform().GetChild(0)->gameObject().GetComponent<cabin::Image>();
}

void PickColor::Update() {
  if (!iam) return;
  const cabin::Vec4 goal = target();
  if (SquaredDifference(iam->color, goal) < 1e-10f) {
    // A fractional blend may only approach the goal, so within about 0.00001 it is set exactly
    // before the updates stop.
    iam->color = goal;
    SetEnabled(false);
  } else {
    const float t = cabin::Clamp01(kRate * cabin::Time::unscaledDeltaTime());
    iam->color = iam->color + (goal - iam->color) * t;
  }
  if (HasChild && myc) myc->color = iam->color;
}
