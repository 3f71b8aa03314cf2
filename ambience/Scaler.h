#pragma once
// Keeps a canvas in proportion on very wide screens: at start its scaler fits the height when the
// screen is at least twice as wide as high (whole-number quotient above 1) and the width otherwise,
// so that side-anchored controls never run off a 19.5:9 phone or an ultra-wide window.
#include "cabin/Component.h"
#include "cabin/Ref.h"

namespace cabin {
class CanvasScaler;
}

class Scaler : public cabin::Component {
 public:
  cabin::Ref<cabin::CanvasScaler> mysc;  // the scaler on the same object, found at start

  void Start() override;
  // 1 (match height) when width / height in whole numbers is above 1, else 0 (match width).
  static float MatchFor(int width, int height);
};
