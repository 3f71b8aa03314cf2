/*
 * Animates a rectangle's height towards TargetVal in real time and switches itself off on arrival.
 */
#include "cockpit/HeightChanger.h"

#include "cabin/Time.h"
#include "cabin/ui/RectTransform.h"
#include "cockpit/SizeTween.h"

void HeightChanger::OnEnable() {
  rt = &cabin::RectTransform::Of(gameObject());
  // Every switch-on starts from the height on screen, so a changed target causes no jump.
  currentVal = rt->rect().height;
}

void HeightChanger::Update() {
  cabin::RectTransform* rect = rt.Get();
  if (!rect) return;
  bool arrived = false;
  currentVal = SizeTween::Step(currentVal, TargetVal, cabin::Time::unscaledDeltaTime(), arrived);
  rect->SetSizeWithCurrentAnchors(cabin::RectTransform::Axis::Vertical, currentVal);
  if (arrived) SetEnabled(false);
}
