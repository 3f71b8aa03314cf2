#pragma once
// The autopilot in the garage: it agrees to the privacy notice, closes the sibling game's panel
// (never following its store link), answers the sign-in prompt, presses play on the shown car, picks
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
  cabin::Ref<cabin::Button> agreePrivacy;    // the privacy notice's agree button
  cabin::Ref<cabin::Button> closePromotion;  // the sibling game's panel's close button

  void Update() override;

 private:
  // Presses a button whose panel is showing; false when there was none to press.
  static bool PressIfShown(const cabin::Ref<cabin::Button>& button);
  enum class Step { Play, PickCity, Start, Done };
  Step step_ = Step::Play;
  float wait_ = 1.5f;  // seconds before the next press, on real time (the garage never freezes)
};
