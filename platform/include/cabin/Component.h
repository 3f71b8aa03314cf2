#pragma once
// Base of every game component. The engine calls the hooks at fixed moments of the frame:
// Awake once when the object is first active; OnEnable each time the component becomes enabled and
// active; Start once before its first Update; Update, LateUpdate every frame; FixedUpdate every physics
// step; OnDisable/OnDestroy on the way out; trigger and collision callbacks from the physics step.
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "cabin/Message.h"
#include "cabin/Object.h"
#include "cabin/Ref.h"
#include "cabin/Routine.h"
#include "cabin/SceneObject.h"

namespace cabin {

class Collider;
struct Collision;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  SceneObject& gameObject() const { return *owner_; }
  Transform& transform() const { return owner_->transform(); }

  bool enabled() const { return enabled_; }
  // Switching on runs OnEnable at once when the object is active; switching off runs OnDisable.
  void SetEnabled(bool enabled);
  // Enabled and the object active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <typename T>
  T* GetComponent() const {
    return owner_->GetComponent<T>();
  }

  // The class AddComponent made this as (nullptr before it is attached).
  const ComponentType* type() const { return type_; }

  // Runs the routine up to its first wait now; the engine resumes it later.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Registers an operation that SendMessage(name, ...) on this object reaches.
  void OnMessage(std::string_view name, MessageHandler handler);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}

 private:
  friend class SceneObject;
  friend class World;
  SceneObject* owner_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;   // OnEnable ran and OnDisable has not
  unsigned long long order_ = 0;  // creation order, the Update order
  std::vector<std::pair<std::string, MessageHandler>> messages_;
};

template <typename T>
T* ComponentAs(Component* component) {
  if constexpr (std::is_base_of_v<Component, T>) {
    if (const ComponentType* type = component->type())
      return type->Is<T>(*component) ? static_cast<T*>(component) : nullptr;
  }
  return dynamic_cast<T*>(component);
}

}  // namespace cabin
