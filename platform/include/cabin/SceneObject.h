#pragma once
// A named object in a scene: tag, own active flag, transform with parent and children, and an ordered
// list of components. Created through CreateObject or a prefab; destroyed at the end of a frame.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "cabin/ComponentType.h"
#include "cabin/Message.h"
#include "cabin/Object.h"
#include "cabin/Transform.h"

namespace cabin {

class Component;
class World;

// The component as a T, nullptr when it is not one (defined with Component).
template <typename T>
T* ComponentAs(Component* component);

class SceneObject : public Object {
 public:
  static constexpr std::string_view kUntagged = "Untagged";

  SceneObject(World& world, std::string name);
  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string_view name) { name_ = name; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string_view tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Own flag; active in hierarchy needs every ancestor active too. Switching runs OnEnable/OnDisable
  // on the components below at once and stops their routines when switched off.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  // True from Destroy until the end of the frame, when the object really goes away.
  bool destroyPending() const { return destroyPending_; }
  // Built by a background load that has not been activated yet: not part of the running scene.
  bool staged() const { return staged_; }

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component), ComponentType::Of<T>());
    return ref;
  }

  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (T* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (T* t = ComponentAs<T>(c.get())) out.push_back(t);
  }
  // Depth first over this object and its descendants (inactive ones too when asked).
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  // This object first, then each ancestor.
  template <typename T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls every handler registered under name on this object's components. Returns whether any ran.
  // The first time a name finds no receiver on an object of this name, one log line says so.
  bool SendMessage(std::string_view name, const MessageArg& arg = {});
  // Same, on this object and all of its active descendants.
  bool BroadcastMessage(std::string_view name, const MessageArg& arg = {});

  World& world() const { return world_; }

 private:
  bool Deliver(std::string_view name, const MessageArg& arg);
  bool DeliverDown(std::string_view name, const MessageArg& arg);
  void NoteUnheard(std::string_view name);
  friend class World;
  friend class Component;
  friend class Transform;
  void Attach(std::unique_ptr<Component> component, const ComponentType& type);
  void OnParentChanged(bool wasActive);

  World& world_;
  std::string name_;
  std::string tag_{kUntagged};
  unsigned long long serial_ = 0;  // creation order in the world, which orders tag look-ups
  Transform transform_{*this};
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  bool surviveLoads_ = false;
  bool dying_ = false;   // being deleted right now
  bool staged_ = false;  // built by a background load that is not yet activated
  std::vector<std::unique_ptr<Component>> components_;
};

template <typename T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (int i = 0; i < transform_.childCount(); ++i)
    if (auto* t = transform_.GetChild(i)->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <typename T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return;
  GetComponents<T>(out);
  for (int i = 0; i < transform_.childCount(); ++i)
    transform_.GetChild(i)->gameObject().GetComponentsInChildren<T>(out, includeInactive);
}

template <typename T>
T* SceneObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace cabin
