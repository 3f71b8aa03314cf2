#pragma once
// Starts a new drive: forgets the unfinished one ("drived"), names the drive under "LName" and goes
// through the loading scene. The autopilot presses it after a second, as a player would.
#include "cabin/Component.h"
#include "cabin/Ref.h"

namespace cabin {
class Button;
}

class StartDriveButton : public cabin::Component {
 public:
  cabin::Ref<cabin::Button> button;  // the button that starts the drive

  void StartGame();
  void Update() override;

 private:
  float shownFor_ = 0.0f;
  bool pressed_ = false;
};
