#pragma once
// A push button: calls its click listeners when a pointer that went down on it comes up on it again,
// while it is interactable.
#include "cabin/ui/Selectable.h"
#include "cabin/ui/UiEvent.h"

namespace cabin {

class Button : public Selectable {
 public:
  UiEvent<> onClick;

  // What a click does; keyboard shortcuts call it too (does nothing unless interactable and active).
  void Press();

  void OnPointerClick(const PointerEventData& event) override;
};

}  // namespace cabin
