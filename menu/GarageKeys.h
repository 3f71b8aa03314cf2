#pragma once
// The garage on a desktop keyboard: the arrows step through the cars, Enter does what the screen
// asks next (sign in, start the drive from the city panel, buy with budget, or the play/unlock
// button) and Escape closes the top-most pop-up or panel. Every key ends in a button's own press,
// so a key does nothing the button could not.
#include "cabin/Component.h"
#include "cabin/Ref.h"

namespace cabin {
class Button;
}
class GameServicesOverlay;
class MenuEngine;

class GarageKeys : public cabin::Component {
 public:
  cabin::Ref<MenuEngine> garage;
  cabin::Ref<GameServicesOverlay> services;
  cabin::Ref<cabin::Button> playButton;   // the play/unlock tap area ("SpecialCheck")
  cabin::Ref<cabin::Button> startButton;  // the city panel's start
  cabin::Ref<cabin::Button> buyWithBudget;
  cabin::Ref<cabin::Button> acceptSignIn;

  void Update() override;

 private:
  void Enter();
  void Escape();
};
