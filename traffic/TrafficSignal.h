#pragma once
// One blinking indicator lamp of a traffic car: a material switched between a lit and a dark colour
// and a child object (the glow) shown while lit. The blink phase comes from the game clock, so every
// lamp in the scene blinks in step however late it was switched on. Once `Work` is cleared the lamp
// goes dark and switches itself off; the car switches it on again when it needs it.
#include <memory>

#include "cabin/Component.h"
#include "cabin/Math.h"

namespace cabin {
class Material;
}

class TrafficSignal : public cabin::Component {
 public:
  std::shared_ptr<cabin::Material> SignalMat;  // this lamp's own material
  bool Work = false;                           // blink while set; written by the car
  float signaltimer = 0.0f;                    // last blink phase, 0 .. 0.5
  cabin::Vec4 OpenColor{1.0f, 0.6f, 0.05f, 1.0f};
  cabin::Vec4 CLoseColor{0.25f, 0.12f, 0.02f, 1.0f};

  void OnEnable() override;
  void Update() override;

  // Blink phase at game time t: rises 0 -> 0.5 over half a second and falls back over the next half.
  static float Phase(double t);

 private:
  void Show(bool lit);
};
