#pragma once
// A collider's shape placed in the world for one query: a sphere, or an oriented box with unit axes
// and half extents. All overlap, contact and ray tests of the physics step work on these.
#include "cabin/Math.h"

namespace cabin {

class Collider;

struct WorldShape {
  enum class Kind : unsigned char { Sphere, Box };

  Kind kind = Kind::Sphere;
  Vec3 center{0.0f};
  Vec3 axis[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};  // boxes: unit axes
  Vec3 half{0.0f};                                               // boxes: half extents along axis
  float radius = 0.0f;                                           // spheres

  // The collider's shape under its transform as it stands now.
  static WorldShape Of(const Collider& collider);
  // The same, under a world matrix already read from its transform.
  static WorldShape Of(const Collider& collider, const Mat4& toWorld);
  static WorldShape Sphere(const Mat4& toWorld, const Vec3& localCenter, float localRadius);
  static WorldShape Box(const Mat4& toWorld, const Vec3& localCenter, const Vec3& localSize);

  void Bounds(Vec3& min, Vec3& max) const;
  // False when a transform fed NaN or infinity into it; such a shape takes part in nothing.
  bool Finite() const;
  // Touching counts as overlapping.
  bool Overlaps(const WorldShape& other) const;
  // For overlapping shapes: an approximate contact point and the unit normal from other towards this.
  void Contact(const WorldShape& other, Vec3& point, Vec3& normal) const;
  Vec3 ClosestPoint(const Vec3& p) const;
  bool Contains(const Vec3& p) const;
  // Entry of a ray (unit direction) from outside the shape within maxDistance; a ray that starts
  // inside gives no hit.
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, float& distance,
               Vec3& normal) const;

 private:
  Vec3 ToLocal(const Vec3& p) const;
  // Boxes: the face axis (signed, outward) nearest to a point inside the box.
  Vec3 NearestFaceNormal(const Vec3& inside) const;
};

}  // namespace cabin
