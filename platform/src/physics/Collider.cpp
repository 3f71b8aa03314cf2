#include "cabin/Physics.h"
#include "core/StructureChanges.h"
#include "physics/PhysicsSystem.h"

namespace cabin {
namespace {
uint64_t nextColliderSerial = 0;
}

Collider::Collider() : Collider(Shape::Point) {}

Collider::Collider(Shape shape) : serial_(++nextColliderSerial), shape_(shape) {}

Collider::~Collider() {
  // Normally OnDestroy has already said goodbye; this covers a world torn down without callbacks.
  if (system_ && system_ == PhysicsSystem::Active()) system_->Forget(*this);
}

// The nearest Rigidbody can only change when one is made or destroyed (the generation moves on) or
// when this object's parent chain changes. A chain that reads the same pointer for pointer is the
// same chain as far as the answer goes: an ancestor destroyed and another made at its address would
// have taken or brought its own Rigidbody with it, which moves the generation on.
// Re-parenting moves the scene's structure count on, so while it stands the chain is not walked.
bool Collider::BodyStillKnown() const {
  if (bodyGeneration_ != Rigidbody::generation() || ancestorCount_ > kRememberedAncestors) return false;
  const uint64_t structure = StructureChanges();
  if (structure == bodyStructure_) return true;
  const Transform* t = transform().parent();
  for (int i = 0; i < ancestorCount_; ++i, t = t->parent())
    if (t != ancestors_[i]) return false;
  if (t != nullptr) return false;
  bodyStructure_ = structure;
  return true;
}

Rigidbody* Collider::attachedRigidbody() const {
  if (BodyStillKnown()) return body_;
  body_ = gameObject().GetComponentInParent<Rigidbody>();
  bodyGeneration_ = Rigidbody::generation();
  bodyStructure_ = StructureChanges();
  ancestorCount_ = 0;
  for (const Transform* t = transform().parent(); t; t = t->parent()) {
    if (ancestorCount_ < kRememberedAncestors) ancestors_[ancestorCount_] = t;
    ++ancestorCount_;
  }
  return body_;
}

void Collider::OnEnable() {
  if (PhysicsSystem* physics = PhysicsSystem::Active()) physics->OnColliderEnabled(*this);
}

void Collider::OnDisable() {
  if (system_ && system_ == PhysicsSystem::Active()) system_->OnColliderDisabled(*this);
}

void Collider::OnDestroy() {
  if (system_ && system_ == PhysicsSystem::Active()) system_->OnColliderDestroyed(*this);
}

Rigidbody::Rigidbody() { ++generation_; }

Rigidbody::~Rigidbody() { ++generation_; }

}  // namespace cabin
