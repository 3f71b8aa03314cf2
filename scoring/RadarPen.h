#pragma once
// The speed radar some road segments carry, with its trigger across the road. The player's car going
// through it faster than 125 km/h is fined once (500 through the collector) and the flash goes off;
// the radar fires at most once each time the road session switches it on.
#include "cabin/Component.h"
#include "cabin/Ref.h"
#include "cabin/SceneObject.h"

class RadarPen : public cabin::Component {
 public:
  static constexpr float kSpeedLimit = 125.0f;  // km/h; exactly this is not fined

  bool Once = false;  // fired since it was last switched on
  cabin::Ref<cabin::SceneObject> Flash;

  void OnEnable() override;
  void OnTriggerEnter(cabin::Collider& other) override;
};
