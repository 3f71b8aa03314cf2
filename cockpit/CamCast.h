#pragma once
// A camera travelling along a path of nodes at a fixed share of the path per second, looking at a
// target or along the path. percent is neither wrapped nor clamped: past the end the path curve runs on.
#include <vector>

#include "cabin/Component.h"
#include "cabin/Ref.h"
#include "cabin/SceneObject.h"
#include "road/NodePath.h"

class CamCast : public cabin::Component {
 public:
  NodePath Path;                                // the path nodes (scene)
  float speed = 0.0f;                           // share of the path per second (scene)
  float percent = 0.0f;                         // where along the path the object is
  cabin::Ref<cabin::SceneObject> LookAtTarget;  // optional
  bool lookLine = false;                        // face along the path when there is no target

  void Update() override;
};
