/*
 * Tints a graphic by state: disabled wins over pressed, and pressed over normal. Presses are
 * counted, so with two pointers down the pressed tint lasts until both are up.
 */
#include "cabin/ui/Selectable.h"

namespace cabin {

Graphic* Selectable::ResolvedTarget() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  // Forgets held presses; the pointer-up that still follows finds zero, and its guard keeps the
  // count from going negative.
  if (!interactable) pressCount_ = 0;
  RefreshTint();
}

void Selectable::RefreshTint() {
  Graphic* g = ResolvedTarget();
  if (!g) return;
  if (!interactable_)
    g->tint = disabledColor;
  else if (pressCount_ > 0)
    g->tint = pressedColor;
  else
    g->tint = normalColor;
}

void Selectable::OnPointerDown(const PointerEventData&) {
  if (!interactable_) return;
  ++pressCount_;
  RefreshTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  if (pressCount_ > 0) --pressCount_;
  RefreshTint();
}

void Selectable::OnDisable() {
  pressCount_ = 0;
  if (Graphic* g = ResolvedTarget()) g->tint = Vec4(1.0f);
}

}  // namespace cabin
