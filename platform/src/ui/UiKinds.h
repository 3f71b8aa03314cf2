#pragma once
// What a component is to the UI, looked up once per component class: the layout pass asks this for
// every component of every UI object each frame, and a dynamic_cast per question cost more than the
// rest of the pass together.
#include <cstdint>

namespace cabin {

class Component;

enum UiKind : uint8_t {
  kUiGraphic = 1,
  kUiSelectable = 2,
  kUiRectMask = 4,
  kUiRectTransform = 8,
  kUiCanvas = 16,
};

uint8_t UiKindOf(const Component& component);

}  // namespace cabin
