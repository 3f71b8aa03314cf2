#pragma once
// An on/off switch: a click flips it. Its graphic (the check mark) shows while it is on.
#include "cabin/ui/Selectable.h"
#include "cabin/ui/UiEvent.h"

namespace cabin {

class Toggle : public Selectable {
 public:
  Ref<Graphic> graphic;  // shown while on
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Calls the listeners when the state changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void Start() override;
  void OnPointerClick(const PointerEventData& event) override;

 private:
  void ShowGraphic() const;
  bool isOn_ = false;
};

}  // namespace cabin
