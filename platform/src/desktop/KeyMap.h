#pragma once
// Physical keys (SDL scancodes, so the layout does not move WASD) to the engine's keys.
#include "cabin/Input.h"

namespace cabin {

// Key::None for keys the game has no name for.
Key KeyFromScancode(int scancode);

}  // namespace cabin
