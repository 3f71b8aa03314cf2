#include "cabin/SceneObject.h"

#include "cabin/Component.h"
#include "cabin/Log.h"
#include "cabin/World.h"

namespace cabin {

SceneObject::SceneObject(World& world, std::string name) : world_(world), name_(std::move(name)) {}

SceneObject::~SceneObject() {
  // Components go first (they may still look at the transform), in the order they were added;
  // children are deleted by the World. Each leaves the list before its destructor runs, so a
  // destructor that looks up a sibling finds one still to go or none, never one already freed.
  while (!components_.empty()) {
    const std::unique_ptr<Component> leaving = std::move(components_.front());
    components_.erase(components_.begin());
  }
  if (tag_ != kUntagged) world_.Untag(*this);
}

void SceneObject::SetTag(std::string_view tag) {
  if (tag_ == tag) return;
  if (tag_ != kUntagged) world_.Untag(*this);
  tag_ = tag;
  if (tag_ != kUntagged) world_.Tag(*this);
}

bool SceneObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  world_.OnActiveChanged(*this, wasActive);
}

void SceneObject::OnParentChanged(bool wasActive) { world_.OnActiveChanged(*this, wasActive); }

void SceneObject::Attach(std::unique_ptr<Component> component, const ComponentType& type) {
  Component& c = *component;
  c.owner_ = this;
  c.type_ = &type;
  c.order_ = world_.NextComponentOrder();
  components_.push_back(std::move(component));
  world_.OnComponentAttached(c);
}

bool SceneObject::Deliver(std::string_view name, const MessageArg& arg) {
  bool handled = false;
  // Index loop: a handler may add components to this object.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    for (size_t h = 0; h < c->messages_.size(); ++h) {
      if (c->messages_[h].first == name) {
        handled = true;
        c->messages_[h].second(arg);
      }
    }
  }
  return handled;
}

bool SceneObject::DeliverDown(std::string_view name, const MessageArg& arg) {
  if (!activeInHierarchy()) return false;
  bool handled = Deliver(name, arg);
  for (int i = 0; i < transform_.childCount(); ++i)
    handled = transform_.GetChild(i)->gameObject().DeliverDown(name, arg) || handled;
  return handled;
}

// A misspelt name or a receiver that was never added is seen once, not silently every time.
void SceneObject::NoteUnheard(std::string_view name) {
  if (world_.FirstUnheard(name_, name))
    Log("message: no receiver for '" + std::string(name) + "' on '" + name_ + "'");
}

bool SceneObject::SendMessage(std::string_view name, const MessageArg& arg) {
  const bool handled = Deliver(name, arg);
  if (!handled) NoteUnheard(name);
  return handled;
}

bool SceneObject::BroadcastMessage(std::string_view name, const MessageArg& arg) {
  const bool handled = DeliverDown(name, arg);
  if (!handled) NoteUnheard(name);
  return handled;
}

}  // namespace cabin
