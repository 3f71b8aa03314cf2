#pragma once
// Taps on objects of the 3D scene (the garage's paint swatches and the areas that guard them): a
// pointer that goes down or comes up this frame, not over the UI, and the collider under it as the
// main camera sees it. Each answer is asked of the pointers of the current frame.
#include "cabin/SceneObject.h"

class WorldTap {
 public:
  // Whether a press began on object's collider this frame / a press that began on it ended on it.
  static bool PressBeganOn(const cabin::SceneObject& object);
  static bool ReleasedOn(const cabin::SceneObject& object, bool& pressedHere);
};
