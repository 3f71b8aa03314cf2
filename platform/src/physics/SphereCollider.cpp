/*
 * Works out a sphere's world bounds afresh on each call, without the step's cached shape.
 */
#include "cabin/Physics.h"
#include "physics/WorldShape.h"

namespace cabin {

void SphereCollider::WorldBounds(Vec3& min, Vec3& max) const {
  WorldShape::Sphere(transform().localToWorldMatrix(), center, radius).Bounds(min, max);
}

}  // namespace cabin
