/*
 * Places a collider's sphere or box in the world through its matrix and answers geometric queries
 * on the result: bounds, overlap, contact, closest point, containment and ray entry. Of picks
 * Sphere or Box, which work position, rotation and scale into the shape's fields, so the queries
 * need no matrix afterwards. Box queries lean on ToLocal, which turns a world point into distances
 * along the box's axes, where the box is just three ranges. Overlaps and Contact choose their test
 * by the two kinds, and Contact expects a pair that Overlaps has accepted.
 */
#include "physics/WorldShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cabin/Physics.h"
#include "cabin/SceneObject.h"

namespace cabin {
namespace {

// Compared with a squared length in SafeNormalize, where it stands for a length of 1e-6, but with
// a plain length in Box and a direction component in Raycast. A change moves these limits by
// different amounts.
constexpr float kTiny = 1e-12f;
// Added to the cross-product terms of the box test so that near-parallel edges (a zero cross product)
// cannot report a separating axis that is only rounding noise.
constexpr float kParallelSlack = 1e-6f;

// Column i is where the matrix sends local axis i, scale included; Vec3 drops the fourth
// component.
Vec3 Column(const Mat4& m, int i) { return Vec3(m[i]); }

// Two shapes with the same center have no direction between them, and dividing by that zero length
// would give NaN. The fallback must itself be a unit vector, since callers use the result as a
// normal.
Vec3 SafeNormalize(const Vec3& v, const Vec3& fallback) {
  const float len2 = glm::dot(v, v);
  return len2 > kTiny ? v / std::sqrt(len2) : fallback;
}

bool SphereSphere(const WorldShape& a, const WorldShape& b) {
  const Vec3 d = a.center - b.center;
  const float r = a.radius + b.radius;
  // Comparing squares saves the root, and <= makes touching count: radii 1 and 2 with centers 3
  // apart give 9 <= 9.
  return glm::dot(d, d) <= r * r;
}

bool SphereBox(const WorldShape& sphere, const WorldShape& box) {
  // A center inside the box is its own closest point, up to rounding, so d is then about zero.
  const Vec3 d = sphere.center - box.ClosestPoint(sphere.center);
  return glm::dot(d, d) <= sphere.radius * sphere.radius;
}

// Separating-axis test of two oriented boxes: the three face axes of each and their nine cross products.
bool BoxBox(const WorldShape& a, const WorldShape& b) {
  float r[3][3];
  float absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // r[i][j] is the cosine between axis i of a and axis j of b, which is b's rotation seen from
      // a. With t below, all fifteen axes can be tested from these numbers alone.
      r[i][j] = glm::dot(a.axis[i], b.axis[j]);
      absR[i][j] = std::fabs(r[i][j]) + kParallelSlack;
    }
  const Vec3 d = b.center - a.center;
  const float t[3] = {glm::dot(d, a.axis[0]), glm::dot(d, a.axis[1]), glm::dot(d, a.axis[2])};
  for (int i = 0; i < 3; ++i) {
    // Half the length of b's shadow on a's axis i. A cube with half extents 1, turned 45 degrees
    // about another axis, casts 0.707 + 0.707 = 1.414.
    const float rb = b.half[0] * absR[i][0] + b.half[1] * absR[i][1] + b.half[2] * absR[i][2];
    if (std::fabs(t[i]) > a.half[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = a.half[0] * absR[0][j] + a.half[1] * absR[1][j] + a.half[2] * absR[2][j];
    // Turns t, which is measured along a's axes, into the distance along b's axis j.
    const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(tj) > ra + b.half[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      // The axis here is a.axis[i] x b.axis[j]. It is perpendicular to both, so those two extents
      // cast no shadow and only the other two of each box count. The axis is not unit length, but
      // both sides of the comparison carry the same factor.
      const float ra = a.half[i1] * absR[i2][j] + a.half[i2] * absR[i1][j];
      const float rb = b.half[j1] * absR[i][j2] + b.half[j2] * absR[i][j1];
      const float tij = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::fabs(tij) > ra + rb) return false;
    }
  }
  return true;
}

// Face axis of either box along which the two overlap least, pointing from b towards a.
Vec3 BoxBoxNormal(const WorldShape& a, const WorldShape& b) {
  // Only the six face axes are tried, so two boxes that meet edge to edge still get a face normal.
  const Vec3 d = a.center - b.center;
  Vec3 best(0, 1, 0);
  float bestOverlap = std::numeric_limits<float>::infinity();
  const auto consider = [&](const Vec3& n) {
    float ra = 0.0f, rb = 0.0f;
    for (int k = 0; k < 3; ++k) {
      ra += a.half[k] * std::fabs(glm::dot(a.axis[k], n));
      rb += b.half[k] * std::fabs(glm::dot(b.axis[k], n));
    }
    // Two upright cubes with half extents 1, a 1.5 above b: the overlap is 2 - 1.5 = 0.5 along y
    // and 2 along x and z, so y wins. On a tie the axis tried first stays, which favours a's.
    const float dist = glm::dot(d, n);
    const float overlap = ra + rb - std::fabs(dist);
    if (overlap < bestOverlap) {
      bestOverlap = overlap;
      best = dist < 0.0f ? -n : n;
    }
  };
  for (int k = 0; k < 3; ++k) consider(a.axis[k]);
  for (int k = 0; k < 3; ++k) consider(b.axis[k]);
  return best;
}

}  // namespace

WorldShape WorldShape::Of(const Collider& collider) {
  return Of(collider, collider.transform().localToWorldMatrix());
}

// The casts rely on shape() naming the collider's real class.
WorldShape WorldShape::Of(const Collider& collider, const Mat4& toWorld) {
  switch (collider.shape()) {
    case Collider::Shape::Sphere:
      return Sphere(toWorld, collider.center, static_cast<const SphereCollider&>(collider).radius);
    case Collider::Shape::Box:
      return Box(toWorld, collider.center, static_cast<const BoxCollider&>(collider).size);
    case Collider::Shape::Point:
      break;
  }
  return Sphere(toWorld, collider.center, 0.0f);  // a shape kind the step does not know: a point
}

WorldShape WorldShape::Sphere(const Mat4& toWorld, const Vec3& localCenter, float localRadius) {
  WorldShape s;
  s.kind = Kind::Sphere;
  s.center = Vec3(toWorld * Vec4(localCenter, 1.0f));
  // Uneven scale would make an ellipsoid; taking the longest column keeps a sphere. Radius 0.5
  // under scale (1, 2, 1) becomes 1.
  const float scale = std::max(
      {glm::length(Column(toWorld, 0)), glm::length(Column(toWorld, 1)), glm::length(Column(toWorld, 2))});
  s.radius = std::fabs(localRadius) * scale;
  return s;
}

WorldShape WorldShape::Box(const Mat4& toWorld, const Vec3& localCenter, const Vec3& localSize) {
  WorldShape s;
  s.kind = Kind::Box;
  s.center = Vec3(toWorld * Vec4(localCenter, 1.0f));
  for (int i = 0; i < 3; ++i) {
    const Vec3 column = Column(toWorld, i);
    const float length = glm::length(column);
    Vec3 unit(0.0f);
    unit[i] = 1.0f;
    // A column squashed to nothing has no direction, so the world axis stands in and the box is
    // practically flat that way. ToLocal treats the three axes as perpendicular, which holds for
    // rotation and scale but not for shear.
    s.axis[i] = length > kTiny ? column / length : unit;
    // localSize is the full edge: size 4 under scale 0.5 gives 0.5 * 4 * 0.5 = 1. The absolute
    // value keeps half from going negative, which std::clamp in ClosestPoint depends on.
    s.half[i] = 0.5f * std::fabs(localSize[i]) * length;
  }
  return s;
}

void WorldShape::Bounds(Vec3& min, Vec3& max) const {
  // Each world axis collects the shadows of the three box axes. Half extents (2, 1, 1) turned 90
  // degrees about z give an extent of (1, 2, 1).
  Vec3 extent(radius);
  if (kind == Kind::Box)
    for (int k = 0; k < 3; ++k)
      extent[k] =
          std::fabs(axis[0][k]) * half[0] + std::fabs(axis[1][k]) * half[1] + std::fabs(axis[2][k]) * half[2];
  min = center - extent;
  max = center + extent;
}

bool WorldShape::Finite() const {
  // x - x is 0 for every finite x and NaN for an infinity or a NaN, so one sum tells for all of them
  // without a branch per float (this runs for every collider that moved, every step).
  Vec3 sum =
      (center - center) + (half - half) + (axis[0] - axis[0]) + (axis[1] - axis[1]) + (axis[2] - axis[2]);
  const float total = sum.x + sum.y + sum.z + (radius - radius);
  // Only NaN differs from itself. Compiler options that assume there are no NaNs, such as
  // fast-math, would turn this into a constant true.
  return total == total;
}

bool WorldShape::Overlaps(const WorldShape& other) const {
  if (kind == Kind::Sphere)
    return other.kind == Kind::Sphere ? SphereSphere(*this, other) : SphereBox(*this, other);
  return other.kind == Kind::Sphere ? SphereBox(other, *this) : BoxBox(*this, other);
}

void WorldShape::Contact(const WorldShape& other, Vec3& point, Vec3& normal) const {
  if (kind == Kind::Sphere && other.kind == Kind::Sphere) {
    normal = SafeNormalize(center - other.center, Vec3(0, 1, 0));
    point = other.center + normal * other.radius;
  } else if (kind == Kind::Sphere) {
    point = other.ClosestPoint(center);
    // With the center inside the box, the closest point is the center itself and gives no
    // direction, so the nearest face supplies the normal.
    normal = other.Contains(center) ? other.NearestFaceNormal(center)
                                    : SafeNormalize(center - point, Vec3(0, 1, 0));
  } else if (other.kind == Kind::Sphere) {
    // Swapping the roles reaches the sphere-against-box branch above, so this recurses once; the
    // normal then points the wrong way round and is negated.
    other.Contact(*this, point, normal);
    normal = -normal;
  } else {
    normal = BoxBoxNormal(*this, other);
    // Cubes with half extents 1 at x = 0 and x = 1.5 give closest points 1 and 0.5, so the contact
    // lands at 0.75, the middle of the overlap.
    point = 0.5f * (ClosestPoint(other.center) + other.ClosestPoint(center));
  }
}

// The results are world lengths, not the collider's own units, so they compare directly with half.
Vec3 WorldShape::ToLocal(const Vec3& p) const {
  const Vec3 d = p - center;
  return Vec3(glm::dot(d, axis[0]), glm::dot(d, axis[1]), glm::dot(d, axis[2]));
}

Vec3 WorldShape::ClosestPoint(const Vec3& p) const {
  if (kind == Kind::Sphere) {
    const Vec3 d = p - center;
    if (glm::dot(d, d) <= radius * radius) return p;
    return center + SafeNormalize(d, Vec3(0, 1, 0)) * radius;
  }
  const Vec3 local = ToLocal(p);
  Vec3 result = center;
  for (int k = 0; k < 3; ++k) result += axis[k] * std::clamp(local[k], -half[k], half[k]);
  return result;
}

bool WorldShape::Contains(const Vec3& p) const {
  if (kind == Kind::Sphere) {
    const Vec3 d = p - center;
    return glm::dot(d, d) <= radius * radius;
  }
  const Vec3 local = ToLocal(p);
  return std::fabs(local.x) <= half.x && std::fabs(local.y) <= half.y && std::fabs(local.z) <= half.z;
}

// The shallowest axis wins: local (0.9, 0.2, 0) in half extents of 1 has depths 0.1, 0.8 and 1, so
// axis 0 is chosen, with the sign of the local coordinate.
Vec3 WorldShape::NearestFaceNormal(const Vec3& inside) const {
  const Vec3 local = ToLocal(inside);
  int best = 0;
  float bestDepth = std::numeric_limits<float>::infinity();
  for (int k = 0; k < 3; ++k) {
    const float depth = half[k] - std::fabs(local[k]);
    if (depth < bestDepth) {
      bestDepth = depth;
      best = k;
    }
  }
  return local[best] < 0.0f ? -axis[best] : axis[best];
}

bool WorldShape::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, float& distance,
                         Vec3& normal) const {
  // The surface counts as inside, so a ray starting exactly on it gives no hit either. distance
  // and normal are written only on a hit.
  if (Contains(origin)) return false;
  if (kind == Kind::Sphere) {
    const Vec3 m = origin - center;
    const float b = glm::dot(m, direction);
    const float c = glm::dot(m, m) - radius * radius;
    if (b > 0.0f) return false;  // outside and pointing away
    // With a unit direction the quadratic's leading factor is 1. Head-on from 5 away at radius 1:
    // b = -5, c = 24, disc = 1, so t = 5 - 1 = 4.
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    const float t = std::max(0.0f, -b - std::sqrt(disc));
    if (t > maxDistance) return false;
    distance = t;
    normal = SafeNormalize(origin + direction * t - center, -direction);
    return true;
  }
  // The box is the common part of three slabs: the ray is inside from the latest entry to the
  // earliest exit. From local (-5, 0.5, 0) along +x with half extents of 1, x gives 4 to 6, y and
  // z do not limit it, and the hit is at 4 with normal -axis[0].
  const Vec3 o = ToLocal(origin);
  const Vec3 d(glm::dot(direction, axis[0]), glm::dot(direction, axis[1]), glm::dot(direction, axis[2]));
  float tEnter = -std::numeric_limits<float>::infinity();
  float tExit = std::numeric_limits<float>::infinity();
  Vec3 enterNormal = -direction;
  for (int k = 0; k < 3; ++k) {
    // A ray parallel to a slab would divide by almost zero; it is either between the two faces all
    // the way or misses the box.
    if (std::fabs(d[k]) < kTiny) {
      if (std::fabs(o[k]) > half[k]) return false;
      continue;
    }
    float t1 = (-half[k] - o[k]) / d[k];
    float t2 = (half[k] - o[k]) / d[k];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tEnter) {
      tEnter = t1;
      enterNormal = d[k] > 0.0f ? -axis[k] : axis[k];
    }
    tExit = std::min(tExit, t2);
    if (tEnter > tExit) return false;
  }
  // Negative values mean the box lies behind the origin. A zero direction also ends here, because
  // tEnter stays at minus infinity.
  if (tExit < 0.0f || tEnter < 0.0f || tEnter > maxDistance) return false;
  distance = tEnter;
  normal = enterNormal;
  return true;
}

}  // namespace cabin
