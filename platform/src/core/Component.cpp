/*
 * Passes a component's enable changes and routines on to its owner's World and stores its message
 * handlers. owner_ is set by SceneObject::Attach, so the World calls do not work from a
 * component's constructor.
 */
#include "cabin/Component.h"

#include "cabin/World.h"

namespace cabin {

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  owner_->world().OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

RoutineId Component::StartRoutine(Routine routine) {
  return owner_->world().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { owner_->world().StopRoutine(id); }

void Component::StopAllRoutines() { owner_->world().StopRoutinesOf(*this); }

void Component::OnMessage(std::string_view name, MessageHandler handler) {
  // Handlers registered under the same name add up; SceneObject::Deliver calls them in this order.
  messages_.emplace_back(std::string(name), std::move(handler));
}

}  // namespace cabin
