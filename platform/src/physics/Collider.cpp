#include "cabin/Physics.h"
#include "physics/PhysicsSystem.h"

namespace cabin {
namespace {
uint64_t nextColliderSerial = 0;
}

Collider::Collider() : serial_(++nextColliderSerial) {}

Collider::~Collider() {
  // Normally OnDestroy has already said goodbye; this covers a world torn down without callbacks.
  if (system_ && system_ == PhysicsSystem::Active()) system_->Forget(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() {
  if (PhysicsSystem* physics = PhysicsSystem::Active()) physics->OnColliderEnabled(*this);
}

void Collider::OnDisable() {
  if (system_ && system_ == PhysicsSystem::Active()) system_->OnColliderDisabled(*this);
}

void Collider::OnDestroy() {
  if (system_ && system_ == PhysicsSystem::Active()) system_->OnColliderDestroyed(*this);
}

}  // namespace cabin
