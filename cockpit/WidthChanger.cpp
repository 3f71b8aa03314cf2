/*
 * Eases a rectangle's width to its target, one shared size step per frame.
 */
#include "cockpit/WidthChanger.h"

#include "cabin/Time.h"
#include "cabin/ui/RectTransform.h"
#include "cockpit/SizeTween.h"

void WidthChanger::OnEnable() {
  rt = &cabin::RectTransform::Of(gameObject());
  // Starting from the width the rectangle has now lets a new run begin without a jump.
  currentVal = rt->rect().width;
}

void WidthChanger::Update() {
  cabin::RectTransform* rect = rt.Get();
  if (!rect) return;
  bool arrived = false;
  currentVal = SizeTween::Step(currentVal, TargetVal, cabin::Time::unscaledDeltaTime(), arrived);
  rect->SetSizeWithCurrentAnchors(cabin::RectTransform::Axis::Horizontal, currentVal);
  if (arrived) SetEnabled(false);
}
