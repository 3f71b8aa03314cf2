#pragma once
// The autopilot in the garage: it answers the sign-in prompt, presses play on the shown car, picks
// the start city the panel chose (the furthest one reached) and presses start, each through the
// buttons a player taps, a moment apart, so the loop into the drive repeats exactly.
#include "cabin/Component.h"
#include "cabin/Ref.h"

namespace cabin {
class Button;
}
class CityPanel;
class GameServicesOverlay;

class GarageAutopilot : public cabin::Component {
 public:
  cabin::Ref<GameServicesOverlay> services;
  cabin::Ref<cabin::Button> acceptSignIn;
  cabin::Ref<cabin::Button> play;
  cabin::Ref<CityPanel> cities;
  cabin::Ref<cabin::Button> start;

  void Update() override;

 private:
  enum class Step { Play, PickCity, Start, Done };
  Step step_ = Step::Play;
  float wait_ = 1.5f;  // seconds before the next press, on real time (the garage never freezes)
};
