#include "tools/AccidentZones.h"

#include "cabin/Physics.h"
#include "cabin/Scene.h"
#include "road/GetPath.h"
#include "road/SceneContract.h"

AccidentZones::AccidentZones() {
  known_.reserve(64);
  active_.reserve(64);
}

bool AccidentZones::WorldChanged() const {
  if (!gathered_) return true;
  const auto& objects = cabin::World::Current().objects();
  // Objects are only ever appended, so a creation shows at the back.
  if (objects.size() != objectCount_) return true;
  return !objects.empty() && newest_.Get() != objects.back().get();
}

void AccidentZones::Gather() {
  ++gatherings_;
  gathered_ = true;
  known_.clear();
  const auto& objects = cabin::World::Current().objects();
  for (const auto& o : objects) {
    if (!o->CompareTag(Tag::AccidentZone)) continue;
    Known zone;
    zone.object = o.get();
    zone.box = o->GetComponent<cabin::Collider>();
    zone.segment = o->GetComponentInParent<GetPath>();
    known_.push_back(zone);
  }
  objectCount_ = objects.size();
  newest_ = objects.empty() ? nullptr : objects.back().get();
}

bool AccidentZones::Collect() {
  active_.clear();
  for (const Known& known : known_) {
    cabin::SceneObject* object = known.object.Get();
    if (!object) return false;  // destroyed since it was gathered
    if (object->staged() || !object->activeInHierarchy()) continue;
    active_.push_back(Zone{object, known.box.Get(), known.segment.Get()});
  }
  return true;
}

const std::vector<AccidentZones::Zone>& AccidentZones::Active() {
  if (WorldChanged()) Gather();
  if (!Collect()) {
    Gather();
    Collect();
  }
  return active_;
}
