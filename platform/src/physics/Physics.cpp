/*
 * Forwards ray casts and steps to the active physics system, and does nothing when there is none.
 */
#include "cabin/Physics.h"

#include "physics/PhysicsSystem.h"

namespace cabin {

SceneObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

// On a miss, or with no active system, hit keeps its old contents.
bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance) {
  const PhysicsSystem* physics = PhysicsSystem::Active();
  return physics && physics->Raycast(origin, direction, maxDistance, hit);
}

void Physics::Step() {
  if (PhysicsSystem* physics = PhysicsSystem::Active()) physics->Step();
}

}  // namespace cabin
