#include "cabin/ui/EventTrigger.h"

#include "cabin/SceneObject.h"

namespace cabin {

// Returns the object's EventTrigger, adding one first when it has none.
EventTrigger& EventTrigger::Of(SceneObject& object) {
  if (auto* t = object.GetComponent<EventTrigger>()) return *t;
  return object.AddComponent<EventTrigger>();
}

}  // namespace cabin
