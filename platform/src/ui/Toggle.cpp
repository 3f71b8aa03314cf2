/*
 * Holds an on/off state that clicks flip, and enables a graphic to match.
 */
#include "cabin/ui/Toggle.h"

namespace cabin {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  ShowGraphic();
  // Runs last, so listeners already find the new state and graphic in place.
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

void Toggle::Start() { ShowGraphic(); }

void Toggle::OnPointerClick(const PointerEventData&) {
  if (interactable()) SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() const {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

}  // namespace cabin
