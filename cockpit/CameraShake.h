#pragma once
// A plain positional jolt of a camera around its rest position, for scene wiring: Randomizer picks a
// point near the rest position and the camera eases there for a tenth of a second, then back. The
// component switches itself off once its working time has run out.
#include "cabin/Component.h"
#include "cabin/Math.h"
#include "cabin/Ref.h"
#include "cabin/SceneObject.h"

class CameraShake : public cabin::Component {
 public:
  cabin::Ref<cabin::SceneObject> camTransform;  // the camera to move; else the main camera
  float shakeDuration = 0.0f;                   // seconds left of the current jolt
  float shakeAmount = 0.7f;                     // radius of the random offset
  float decreaseFactor = 1.0f;                  // how fast shakeDuration runs down
  cabin::Vec3 originalPos{0.0f};                // rest position, taken when enabled
  cabin::Vec3 randompos{0.0f};                  // the current jolt's target
  float worktime = 0.0f;                        // seconds the component stays on

  void Randomizer();

  void OnEnable() override;
  void Update() override;
};
