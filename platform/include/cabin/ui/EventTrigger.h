#pragma once
// Pointer events of a UI element handed to listeners, for components that react to another object's
// element (a steering wheel image, pedals that act while held) without being on it.
#include "cabin/Component.h"
#include "cabin/ui/PointerHandler.h"
#include "cabin/ui/UiEvent.h"

namespace cabin {

class EventTrigger : public Component, public PointerHandler {
 public:
  // The trigger of the object, added when it has none.
  static EventTrigger& Of(SceneObject& object);

  UiEvent<const PointerEventData&> onPointerDown;
  UiEvent<const PointerEventData&> onDrag;
  UiEvent<const PointerEventData&> onPointerUp;
  UiEvent<const PointerEventData&> onPointerClick;

  void OnPointerDown(const PointerEventData& event) override { onPointerDown.Invoke(event); }
  void OnDrag(const PointerEventData& event) override { onDrag.Invoke(event); }
  void OnPointerUp(const PointerEventData& event) override { onPointerUp.Invoke(event); }
  void OnPointerClick(const PointerEventData& event) override { onPointerClick.Invoke(event); }
  // Only a trigger that listens to drags keeps them from a list it sits in.
  bool HandlesDrag() const override { return onDrag.listenerCount() > 0; }
};

}  // namespace cabin
