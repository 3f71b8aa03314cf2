/*
 * Clicks and direct Press calls invoke onClick only while interactable and active.
 */
#include "cabin/ui/Button.h"

namespace cabin {

void Button::Press() {
  if (!interactable() || !isActiveAndEnabled()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

}  // namespace cabin
