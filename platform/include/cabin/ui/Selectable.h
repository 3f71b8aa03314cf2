#pragma once
// Base of the controls (button, toggle, slider): the interactable switch and the tint its target
// graphic takes while normal, pressed or disabled. A control that is not interactable still takes the
// pointer (nothing under it reacts) but does nothing with it.
#include "cabin/Component.h"
#include "cabin/Ref.h"
#include "cabin/ui/Graphic.h"
#include "cabin/ui/PointerHandler.h"

namespace cabin {

class Selectable : public Component, public PointerHandler {
 public:
  // The graphic that shows the state; the first graphic on this object when left empty.
  Ref<Graphic> targetGraphic;
  Vec4 normalColor{1.0f};
  Vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Vec4 disabledColor{0.5f, 0.5f, 0.5f, 1.0f};

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // A pointer is held down on this control.
  bool isPressed() const { return pressCount_ > 0; }

  // Tints the target graphic for the current state (the UI calls it every frame).
  void RefreshTint();

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  bool HandlesDrag() const override { return false; }
  void OnDisable() override;

 protected:
  Graphic* ResolvedTarget() const;

 private:
  bool interactable_ = true;
  int pressCount_ = 0;  // several fingers may hold one control
};

}  // namespace cabin
