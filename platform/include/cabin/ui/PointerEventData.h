#pragma once
// What a pointer handler is told about one pointer event.
#include "cabin/Math.h"

namespace cabin {

struct PointerEventData {
  int pointerId = 0;         // 0 is the mouse, touches are their finger id + 1
  Vec2 position{0.0f};       // screen pixels, origin bottom-left, y up
  Vec2 delta{0.0f};          // movement since this pointer's previous event
  Vec2 pressPosition{0.0f};  // where the pointer went down
  float scroll = 0.0f;       // wheel steps (OnScroll only), positive away from the user
};

}  // namespace cabin
