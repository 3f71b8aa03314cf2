#pragma once
// Runs a radial fill round and round on real time, like the continue offer's ring, and shows the
// share left in a label at its centre.
#include "cabin/Component.h"
#include "cabin/Ref.h"
#include "cabin/ui/Image.h"
#include "cabin/ui/Text.h"

class DemoFillRing : public cabin::Component {
 public:
  float secondsPerTurn = 4.0f;
  cabin::Ref<cabin::Text> label;
  void Update() override;

 private:
  int shownPercent_ = -1;
};
