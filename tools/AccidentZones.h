#pragma once
// The scene's accident zones as the autopilot sees them each frame: every object tagged
// "AccidentZone" that is active and not part of a background load, in creation order, with its
// collider and the road segment it stands on. A tag search compares the tag of every object in the
// world; the road builds its zones once and only shows and hides them, so the zones are gathered once
// (again whenever an object was created or a gathered zone destroyed) and each frame only their
// activity is looked at.
//
// A zone's collider, parent and segment are taken when it is gathered: the road never moves a zone to
// another parent or changes its components.
#include <vector>

#include "cabin/Ref.h"
#include "cabin/SceneObject.h"

namespace cabin {
class Collider;
}
class GetPath;

class AccidentZones {
 public:
  struct Zone {
    cabin::SceneObject* object = nullptr;
    cabin::Collider* box = nullptr;    // the zone's first collider; may be null
    const GetPath* segment = nullptr;  // on the zone or its nearest ancestor; may be null
  };

  AccidentZones();
  // The zones a tag search would find now, in its order. Valid until the scene changes.
  const std::vector<Zone>& Active();
  // How often the zones were gathered from the whole world.
  int gatherings() const { return gatherings_; }

 private:
  struct Known {
    cabin::Ref<cabin::SceneObject> object;
    cabin::Ref<cabin::Collider> box;
    cabin::Ref<GetPath> segment;
  };
  // Zones gathered side by side under one parent (an accident prop): while the parent is hidden,
  // none of them needs a look.
  struct Family {
    cabin::Ref<cabin::SceneObject> parent;  // empty for zones at the root
    size_t first = 0, end = 0;              // range in known_
  };
  bool WorldChanged() const;
  void Gather();
  // Fills active_; false when a gathered zone was destroyed.
  bool Collect();

  std::vector<Known> known_;
  std::vector<Family> families_;
  std::vector<Zone> active_;
  size_t objectCount_ = 0;
  cabin::Ref<cabin::SceneObject> newest_;  // the last object in the world when last gathered
  bool gathered_ = false;
  int gatherings_ = 0;
};
