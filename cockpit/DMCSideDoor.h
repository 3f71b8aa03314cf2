#pragma once
// Makes a part follow a door hinge: each frame it turns about its own z by minus the hinge's angle
// about x, so the strut of a gull-wing door folds as the door lifts.
#include "cabin/Component.h"
#include "cabin/Ref.h"
#include "cabin/SceneObject.h"

class DMCSideDoor : public cabin::Component {
 public:
  cabin::Ref<cabin::SceneObject> MenteseBaba;  // the door hinge followed

  void Update() override;
};
