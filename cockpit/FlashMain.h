#pragma once
// The hazard controller of a garage car: while on, it alternates every WaitTimer seconds between a lit
// phase (every group sweeps its lamps on) and a dark phase (every group goes dark at once). It also
// holds the car's headlights for the garage's light button.
#include <vector>

#include "cabin/Component.h"
#include "cabin/Ref.h"

class Farlar;
class Flashers;

class FlashMain : public cabin::Component {
 public:
  float WaitTimer = 0.6f;  // seconds of each lit and each dark phase
  std::vector<cabin::Ref<Flashers>> myflashers;
  bool Work = false;  // hazards switched on
  cabin::Ref<Farlar> myheads;

  // The hazard button: on, or off (every lamp dark at once; the phase timer keeps what it had).
  void ToggleFlashes();
  // The light button: switches the headlights' component on, which toggles them.
  void ToggleLights();
  void LightThem();
  void CloseThem();

  void Update() override;

  bool lighting() const { return Lighting; }
  float phaseLeft() const { return timer; }

 private:
  float timer = 0.0f;
  bool Lighting = false;
};
