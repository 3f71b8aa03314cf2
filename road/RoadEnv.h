#pragma once
// The scenery of one road segment: a few alternative dressings (`Envs`) of which the road shows
// exactly one each time the segment is placed ahead, and an optional accident prop (`Kaza`) that is
// shown on about one placement in ten. `Kaza`'s solid colliders carry the tag "AccidentZone"; the
// player crashes on them and traffic stops before them. The road session does all showing and hiding;
// this component only holds the references.
#include <vector>

#include "cabin/Component.h"
#include "cabin/Ref.h"
#include "cabin/SceneObject.h"

class RoadEnv : public cabin::Component {
 public:
  std::vector<cabin::Ref<cabin::SceneObject>> Envs;
  cabin::Ref<cabin::SceneObject> Kaza;  // may be unset
};
