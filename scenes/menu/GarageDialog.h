#pragma once
// A closed pop-up of the garage: a dimmed screen that keeps taps off what lies under it, with a
// centred panel and its title. The caller fills body.
#include "cabin/Math.h"
#include "scenes/ui/UiStyle.h"

namespace cabin {
class SceneObject;
}

cabin::SceneObject& GarageDialog(cabin::SceneObject& parent, const char* name, cabin::Vec2 size,
                                 const char* title, cabin::SceneObject*& body,
                                 const cabin::Vec4& panel = UiStyle::kPanel);
