#pragma once
// A trigger volume beside the player's car, one on each side. A traffic car's body entering it is a
// pass: the collector may pay for it, the lifetime pass count rises either way, and the view jolts.
// A car's sensor volumes and scenery count nothing.
#include "cabin/Component.h"
#include "cabin/Ref.h"
#include "cabin/SceneObject.h"

class PointCollector;

class PassDetector : public cabin::Component {
 public:
  int side = 1;  // -1 left, anything else right: where the label pops up
  cabin::Ref<PointCollector> mypc;
  cabin::Ref<cabin::SceneObject> mys;  // the object whose camera-shake controller answers "ShakeOnce"

  void Start() override;
  void OnTriggerEnter(cabin::Collider& other) override;
};
