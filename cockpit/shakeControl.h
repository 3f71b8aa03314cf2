#pragma once
// The cabin view's trembling, on the drive's "Canvas": a running shake that grows with the car's
// speed, a jolt when the player overtakes a car, and a hard shake in a crash that dies away over two
// seconds. It works through the engine's camera shaker on the main camera.
#include "cabin/CameraShaker.h"
#include "cabin/Component.h"
#include "cabin/Ref.h"

class PathFollover;

class shakeControl : public cabin::Component {
 public:
  // The running shake. It lives in the shaker's slots, so it is only touched while shaker_ is alive.
  cabin::ShakeInstance* shake = nullptr;
  cabin::Ref<PathFollover> myCar;  // start: the car tagged "Player"
  float rou = 0.0f;                // roughness of the running shake as it starts (scene value)
  float mag = 0.0f;                // magnitude of the running shake as it starts (scene value)

  // The overtake jolt (the pass detector calls it).
  void ShakeOnce();
  // The crash shake (the player car calls it).
  void ShakeCrash();

  // The most recent jolt or crash shake (while it lasts in the shaker), for tests.
  const cabin::ShakeInstance* lastOneOff() const { return shaker_ ? lastOneOff_ : nullptr; }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  cabin::ShakeInstance* Running() const;
  cabin::Ref<cabin::CameraShaker> shaker_;
  cabin::ShakeInstance* lastOneOff_ = nullptr;
};
