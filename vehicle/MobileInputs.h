#pragma once
// The drive's touch controls, on the HUD object "Canvas": turns presses of the pedals and arrow
// buttons, the on-screen wheel and the phone's tilt into the player car's inputs. Every press of a
// pedal or arrow tells the ad bridge first (ShowCtrl), once per press.
//
// Steering modes (profile key "Steering"): 0 tilt (also when the key is missing), 1 wheel, 2 arrows.
// Cruise control is switched off on a brake press by sending "CruiseControl" to this object, where
// the HUD controller answers it.
#include "cabin/Component.h"
#include "cabin/Ref.h"
#include "cabin/SceneObject.h"

class PathFollover;
class SteeringWheel;

class MobileInputs : public cabin::Component {
 public:
  cabin::Ref<PathFollover> Player;  // found at start on the object tagged "Player"
  cabin::Ref<SteeringWheel> mywheel;
  cabin::Ref<cabin::SceneObject> GasPedal;    // carries a ButtonPress and a ButtonRelease
  cabin::Ref<cabin::SceneObject> BrakePedal;  // likewise
  bool SteerwithWheel = false;                // mode 1
  bool steerAccelerator = false;              // mode 0
  bool pressingLeft = false;
  bool PressingRight = false;
  cabin::Ref<cabin::SceneObject> Arrows;  // holds the two arrow buttons
  cabin::Ref<cabin::SceneObject> brakeLeftPos;
  cabin::Ref<cabin::SceneObject> brakeRightPos;
  // The arrow icons, lit green while held.
  cabin::Ref<cabin::SceneObject> LeftArrow;
  cabin::Ref<cabin::SceneObject> RightArrow;
  // The options' sensitivity slider: scales the tilt response, 0.5 being the game's own.
  float sensitivity = 0.5f;

  void LeftPressed();
  void RightPressed();
  void LeftReleased();
  void RightReleased();
  void GasPressed();
  void GasReleased();
  void BrakePressed();
  void BrakeReleased();
  // 0 tilt, 1 wheel, anything else arrows.
  void ChangeSteer(int method);
  // Flashes the headlights for 0.2 s.
  void SellektorAc();
  // Detaches the main camera from its parent.
  void Free();

  // Which mode ChangeSteer last applied.
  bool arrowMode() const { return !SteerwithWheel && !steerAccelerator; }

  void Start() override;
  void Update() override;

 private:
  void AnimatePedal(const cabin::Ref<cabin::SceneObject>& pedal, bool pressed);
  void MoveBrakePedalTo(const cabin::Ref<cabin::SceneObject>& place);
};
