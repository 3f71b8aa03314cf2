#pragma once
// The garage camera: it orbits the car stage, turned by a one-finger (or mouse) drag and zoomed by a
// pinch (or the mouse wheel), gliding to each new place with critically damped smoothing and always
// looking at the stage. While Work is false it reads no input and stands still.
#include "cabin/Component.h"
#include "cabin/Math.h"
#include "cabin/Ref.h"

namespace cabin {
class SceneObject;
}

class OrbitCamera : public cabin::Component {
 public:
  cabin::Ref<cabin::SceneObject> TargetLookAt;
  float Distance = 10.0f;
  float DistanceMin = 5.0f;
  float DistanceMax = 15.0f;  // set to 4.4 at start
  float startingDistance = 0.0f;
  float desiredDistance = 0.0f;
  float mouseX = 0.0f;  // yaw, degrees
  float mouseY = 0.0f;  // pitch, degrees
  float X_MouseSensitivity = 5.0f;
  float Y_MouseSensitivity = 5.0f;
  float MouseWheelSensitivity = 5.0f;
  float Y_MinLimit = 15.0f;
  float Y_MaxLimit = 70.0f;
  float DistanceSmooth = 0.025f;
  float velocityDistance = 0.0f;
  cabin::Vec3 desiredPosition{0.0f};
  float X_Smooth = 0.05f;
  float Y_Smooth = 0.1f;
  float velX = 0.0f, velY = 0.0f, velZ = 0.0f;
  cabin::Vec3 position{0.0f};
  bool Zooming = false;
  bool Work = false;
  float startxp = 0.0f, startyp = 0.0f;
  // Distance change per mouse-wheel step (the desktop's stand-in for a pinch); scene setting.
  float WheelStep = 0.4f;

  void Start() override;
  void Update() override;      // pinch and wheel
  void LateUpdate() override;  // drag and move, after everything else this frame
  void Reset();

  // The engine's critically damped glide of current towards target over about smoothTime seconds.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
};
