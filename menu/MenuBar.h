#pragma once
// A stat bar: an image filled in proportion to a value, gliding to a new value over at most three
// seconds for the full scale, then switching itself off until the next value arrives.
#include "cabin/Component.h"
#include "cabin/Ref.h"

namespace cabin {
class Image;
}

class MenuBar : public cabin::Component {
 public:
  float RefVal = 1.0f;   // full scale
  float Val = 0.0f;      // target
  float RealVal = 0.0f;  // shown now
  cabin::Ref<cabin::Image> m;

  void Update() override;
};
