/*
 * Caches the objects tagged as accident zones and hands out those active in the scene. Active()
 * scans the whole world only when its object list has changed or a cached zone has died; otherwise
 * it just filters the cache. Zones are grouped by parent, so one inactive parent rules out its
 * whole group.
 */
#include "tools/AccidentZones.h"

#include "cabin/Physics.h"
#include "cabin/Scene.h"
#include "road/GetPath.h"
#include "road/SceneContract.h"

AccidentZones::AccidentZones() {
  known_.reserve(64);
  families_.reserve(32);
  active_.reserve(64);
}

bool AccidentZones::WorldChanged() const {
  if (!gathered_) return true;
  const auto& objects = cabin::World::Current().objects();
  // Objects are only ever appended, so a creation shows at the back.
  if (objects.size() != objectCount_) return true;
  // The count alone misses a swap: of 10 objects, one destroyed and one created still makes 10,
  // but the back differs.
  return !objects.empty() && newest_.Get() != objects.back().get();
}

void AccidentZones::Gather() {
  ++gatherings_;
  gathered_ = true;
  known_.clear();
  families_.clear();
  const auto& objects = cabin::World::Current().objects();
  const cabin::Transform* lastParent = nullptr;
  for (const auto& o : objects) {
    if (!o->CompareTag(Tag::AccidentZone)) continue;
    const cabin::Transform* parent = o->transform().parent();
    // A family is a run of consecutive zones under one parent, first to end (exclusive) in known_;
    // a parentless zone gets its own.
    if (families_.empty() || parent != lastParent || !parent) {
      Family family;
      family.parent = parent ? &parent->gameObject() : nullptr;
      family.first = known_.size();
      families_.push_back(family);
      lastParent = parent;
    }
    Known zone;
    zone.object = o.get();
    zone.box = o->GetComponent<cabin::Collider>();
    zone.segment = o->GetComponentInParent<GetPath>();
    known_.push_back(zone);
    families_.back().end = known_.size();
  }
  objectCount_ = objects.size();
  newest_ = objects.empty() ? nullptr : objects.back().get();
}

bool AccidentZones::Collect() {
  active_.clear();
  for (const Family& family : families_) {
    if (const cabin::SceneObject* parent = family.parent.Get(); parent && !parent->activeInHierarchy())
      continue;
    for (size_t i = family.first; i < family.end; ++i) {
      const Known& known = known_[i];
      cabin::SceneObject* object = known.object.Get();
      if (!object) return false;  // destroyed since it was gathered
      if (object->staged() || !object->activeInHierarchy()) continue;
      active_.push_back(Zone{object, known.box.Get(), known.segment.Get()});
    }
  }
  return true;
}

const std::vector<AccidentZones::Zone>& AccidentZones::Active() {
  if (WorldChanged()) Gather();
  // A dead handle stops Collect half-way; the repeat clears that partial list.
  if (!Collect()) {
    Gather();
    Collect();
  }
  // The next call refills this same vector.
  return active_;
}
