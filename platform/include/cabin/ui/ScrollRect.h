#pragma once
// A list that scrolls: dragging anywhere on it (also on the buttons and toggles inside, once the
// finger clearly moves) or turning the mouse wheel over it moves the content, which is kept covering
// the view (content shorter than the view sticks to its top, or its left). Put it on the viewport
// object, next to a RectMask, with the content as a child; the content's extent is its own rectangle
// grown to take in its active children, so rows placed by code need no size set by hand.
#include "cabin/Component.h"
#include "cabin/Ref.h"
#include "cabin/ui/PointerHandler.h"
#include "cabin/ui/Rect.h"
#include "cabin/ui/RectTransform.h"

namespace cabin {

class ScrollRect : public Component, public PointerHandler {
 public:
  Ref<RectTransform> content;
  bool horizontal = false;
  bool vertical = true;
  float scrollSensitivity = 60.0f;  // local units per wheel step

  // 0..1 along each axis: 0 shows the start (left, top), 1 the end.
  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 t);

  // The content's extent in this object's local units.
  Rect ContentBounds() const;

  void OnDrag(const PointerEventData& event) override;
  void OnScroll(const PointerEventData& event) override;
  bool HandlesScroll() const override { return true; }
  void LateUpdate() override;

 private:
  // How far the content may move from where it is along each axis (min, max offsets).
  void Limits(Vec2& lo, Vec2& hi) const;
  void MoveBy(Vec2 localDelta);
};

}  // namespace cabin
