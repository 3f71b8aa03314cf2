#pragma once
// Clips what this object's children draw, and where they take pointer events, to the screen
// bounds of this object's rectangle (lists that scroll inside a panel).
#include "cabin/Component.h"

namespace cabin {

class RectMask : public Component {};

}  // namespace cabin
