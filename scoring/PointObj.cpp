/*
 * Animates one pooled label: OnEnable restores full opacity, and Update raises and fades the label
 * by the frame time until it switches its own object off. Both pass the opacity on to the text and
 * its shadow.
 */
#include "scoring/PointObj.h"

#include "cabin/Math.h"
#include "cabin/Time.h"
#include "cabin/ui/Text.h"

namespace {
constexpr float kRisePerSecond = 15.0f;

void SetAlpha(const cabin::Ref<cabin::Text>& label, float alpha) {
  if (cabin::Text* t = label.Get()) t->color.w = alpha;
}
}  // namespace

void PointObj::putPoint(std::string_view x) {
  if (cabin::Text* t = myText.Get()) t->text.assign(x);
}

void PointObj::OnEnable() {
  a = 1.0f;
  ApplyOpacity();
}

void PointObj::Update() {
  const float dt = cabin::Time::deltaTime();
  transform().Translate(cabin::Vec3(0.0f, kRisePerSecond * dt, 0.0f));
  if (a != 0.0f) {
    // Stops at exactly 0, which the comparison above relies on to end the label.
    a = a > dt ? a - dt : 0.0f;
  } else {
    // Back to the pool, the frame after it faded out.
    gameObject().SetActive(false);
    return;
  }
  ApplyOpacity();
}

void PointObj::ApplyOpacity() {
  SetAlpha(myText, a);
  SetAlpha(childText, a);
}
