#pragma once
// Keyboard, mouse and gamepad for the drive on a desktop, next to MobileInputs on "Canvas". Every
// key ends in the same operation the on-screen control calls, so a held key is one press (one
// ShowCtrl) like a held pedal:
//   Up/W gas, Down/S brake, F flash, R radio (message "Radio" to the player car), Escape/P pause,
//   C cruise control, V seat mode, Tab the side panel (messages "pauseToggle", "CruiseControl",
//   "SeatModeToggle", "Toggle" to "Canvas"), F1 shows or hides the list of controls.
// Left/A and Right/D steer in every steering mode: in arrow mode they are the arrow buttons, in
// wheel mode they turn the on-screen wheel (which springs back once let go), in tilt mode they lean
// the simulated tilt, ramping in and out like a phone turned in the hands. While seat mode is on
// (its controls are shown) the arrow keys are the seat arrows instead: Up/Down raise and lower the
// seat, Left/Right move it back and forward ("MoveSeat" with -1/1/-2/2, then "ReleaseSeat").
// Gamepad: right trigger gas, left trigger brake, d-pad or left stick the arrows (arrow mode), the
// west button flashes, Start pauses. In tilt mode a desktop has no accelerometer, so this feeds one:
// from the gamepad's left stick when a pad is connected, else from how far the mouse stands left or
// right of the window centre (full lock near the edges, once the mouse has moved at all).
#include "cabin/Component.h"
#include "cabin/Math.h"
#include "cabin/Ref.h"
#include "cabin/SceneObject.h"

class MobileInputs;
namespace cabin {
class Text;
}  // namespace cabin

class DesktopControls : public cabin::Component {
 public:
  cabin::Ref<MobileInputs> inputs;
  cabin::Ref<cabin::SceneObject> HelpPanel;     // the controls list, toggled by F1
  cabin::Ref<cabin::Text> ModeLine;             // its line naming the steering mode in use
  cabin::Ref<cabin::SceneObject> SeatControls;  // the seat-mode controls, shown while seat mode is on
  // Off where a real accelerometer writes the tilt (phones).
  bool feedTilt = true;

  void Update() override;

  // The tilt (x acceleration in g) for a pointer at mouseX on a screen this wide: full lock (1/3 g)
  // at 90 % of the way from the centre to an edge.
  static float MouseTilt(float mouseX, float screenWidth);
  // Seconds a held key takes to lean the tilt from level to full lock, and back once let go.
  static constexpr float kKeyTiltSeconds = 0.4f;
  // Degrees per second an arrow key turns the on-screen wheel.
  static constexpr float kKeyWheelSpeed = 450.0f;
  // What F1 says about steering in each mode (0 tilt, 1 wheel, 2 arrows).
  static const char* ModeHelp(int mode);

 private:
  void Pedals(MobileInputs& in, bool gasKey, bool brakeKey);
  void Arrows(MobileInputs& in, bool left, bool right);
  void KeyWheel(MobileInputs& in, bool left, bool right);
  // Leans the key tilt; true while the keys own the tilt (held, or levelling out after).
  bool KeyTilt(bool left, bool right);
  void Seat(int direction);
  void Commands(MobileInputs& in);
  void FeedTilt(const MobileInputs& in, bool keysLean);
  bool SeatModeOn() const;

  bool gasHeld_ = false;
  bool brakeHeld_ = false;
  bool leftHeld_ = false;
  bool rightHeld_ = false;
  bool gasTrigger_ = false;
  bool brakeTrigger_ = false;
  bool stickLeft_ = false;
  bool stickRight_ = false;
  bool keyHoldsWheel_ = false;
  float keyTilt_ = 0.0f;  // g, the tilt the arrow keys lean
  int seatDirection_ = 0;
  bool mouseMoved_ = false;
  cabin::Vec2 firstMouse_{0.0f};
  bool firstMouseTaken_ = false;
};
