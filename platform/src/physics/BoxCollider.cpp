/*
 * Gets a box collider's world bounds from its centre, size and transform.
 */
#include "cabin/Physics.h"
#include "physics/WorldShape.h"

namespace cabin {

void BoxCollider::WorldBounds(Vec3& min, Vec3& max) const {
  WorldShape::Box(transform().localToWorldMatrix(), center, size).Bounds(min, max);
}

}  // namespace cabin
