#pragma once
// Keyboard, mouse and gamepad for the drive on a desktop, next to MobileInputs on "Canvas". Every
// key ends in the same operation the on-screen control calls, so a held key is one press (one
// ShowCtrl) like a held pedal:
//   Up/W gas, Down/S brake, Left/A and Right/D the arrow buttons (arrow mode), F flash,
//   R radio (message "Radio" to the player car), Escape/P pause (message "pauseToggle" to "Canvas"),
//   F1 shows or hides the list of controls.
// Gamepad: right trigger gas, left trigger brake, d-pad or left stick the arrows (arrow mode), the
// west button flashes, Start pauses. In tilt mode a desktop has no accelerometer, so this feeds one:
// from the gamepad's left stick when a pad is connected, else from how far the mouse stands left or
// right of the window centre (full lock near the edges, once the mouse has moved at all).
#include "cabin/Component.h"
#include "cabin/Math.h"
#include "cabin/Ref.h"
#include "cabin/SceneObject.h"

class MobileInputs;

class DesktopControls : public cabin::Component {
 public:
  cabin::Ref<MobileInputs> inputs;
  cabin::Ref<cabin::SceneObject> HelpPanel;  // the controls list, toggled by F1
  // Off where a real accelerometer writes the tilt (phones).
  bool feedTilt = true;

  void Update() override;

  // The tilt (x acceleration in g) for a pointer at mouseX on a screen this wide: full lock (1/3 g)
  // at 90 % of the way from the centre to an edge.
  static float MouseTilt(float mouseX, float screenWidth);

 private:
  void Pedals(MobileInputs& in);
  void Arrows(MobileInputs& in);
  void Commands(MobileInputs& in);
  void FeedTilt(const MobileInputs& in);

  bool gasHeld_ = false;
  bool brakeHeld_ = false;
  bool leftHeld_ = false;
  bool rightHeld_ = false;
  bool gasTrigger_ = false;
  bool brakeTrigger_ = false;
  bool stickLeft_ = false;
  bool stickRight_ = false;
  bool mouseMoved_ = false;
  cabin::Vec2 firstMouse_{0.0f};
  bool firstMouseTaken_ = false;
};
