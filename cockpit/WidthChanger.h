#pragma once
// Animates the width of the rectangle it sits on towards TargetVal on real frame time (it also runs
// while the game stands still), keeping the height. Switched on by the side panel with a new target;
// switches itself off on arrival.
#include "cabin/Component.h"
#include "cabin/Ref.h"

namespace cabin {
class RectTransform;
}  // namespace cabin

class WidthChanger : public cabin::Component {
 public:
  float TargetVal = 0.0f;
  float currentVal = 0.0f;  // the width being animated

  void OnEnable() override;
  void Update() override;

 private:
  cabin::Ref<cabin::RectTransform> rt;
};
