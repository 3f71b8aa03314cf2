#pragma once
// Implemented by a component (besides deriving from Component) that wants pointer events on its UI
// element. The event system picks the topmost raycast target under the pointer and delivers to the
// enabled handlers on the nearest object, from that element up, that has any; that object then gets
// the drag and up events of the same press, and the click when the pointer is released over it.
// Handlers that take no drags (buttons, toggles) let the drag of a press go to the nearest object above
// them that does (a scrolling list): once that drag has moved a few pixels, the press makes no click.
#include "cabin/ui/PointerEventData.h"

namespace cabin {

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEventData& /*event*/) {}
  // Each frame the pressed pointer moved.
  virtual void OnDrag(const PointerEventData& /*event*/) {}
  // When the pointer that went down on this object is released or cancelled, wherever it is.
  virtual void OnPointerUp(const PointerEventData& /*event*/) {}
  // After OnPointerUp, when the release was over this same object.
  virtual void OnPointerClick(const PointerEventData& /*event*/) {}
  // Mouse wheel over the element, in event.scroll steps; goes to the nearest handler that takes it.
  virtual void OnScroll(const PointerEventData& /*event*/) {}

  virtual bool HandlesDrag() const { return true; }
  virtual bool HandlesScroll() const { return false; }
};

}  // namespace cabin
