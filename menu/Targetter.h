#pragma once
// A screen icon pinned over a point on the shown car (the hazard, headlight and sunroof icons).
#include "cabin/Component.h"
#include "cabin/Ref.h"

namespace cabin {
class RectTransform;
class SceneObject;
}  // namespace cabin

class Targetter : public cabin::Component {
 public:
  cabin::Ref<cabin::SceneObject> WorldObject;
  cabin::Ref<cabin::RectTransform> UI_Element;  // anchored at the canvas centre
  cabin::Ref<cabin::RectTransform> CanvasRect;  // the canvas root, taken each frame

  void Update() override;
};
