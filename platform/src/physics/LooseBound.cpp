#include "physics/LooseBound.h"

#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "cabin/Physics.h"
#include "cabin/Transform.h"
#include "physics/WorldShape.h"

namespace cabin {
namespace {

// Beyond this a coordinate or scale could overflow while the exact shape is worked out.
constexpr float kLimit = 1e15f;
// Room for rounding: the exact placement goes through a few products of floats, each off by a few
// parts in 10^7 of the largest coordinate met; this allows about a thousand times that.
constexpr float kRelativeSlack = 1e-4f;
constexpr float kSlack = 1e-3f;

template <typename T>
bool SameBits(const T& x, const T& y) {
  return std::memcmp(&x, &y, sizeof(T)) == 0;
}

float MaxAbs(const Vec3& v) { return std::max(std::fabs(v.x), std::max(std::fabs(v.y), std::fabs(v.z))); }

float Radius(const Collider& c) {
  return c.shape() == Collider::Shape::Sphere ? static_cast<const SphereCollider&>(c).radius : 0.0f;
}

Vec3 Size(const Collider& c) {
  return c.shape() == Collider::Shape::Box ? static_cast<const BoxCollider&>(c).size : Vec3(0.0f);
}

}  // namespace

bool LooseBound::Known(const Collider& c, const Transform& root) const {
  if (!known_ || !SameBits(c.center, center_)) return false;
  switch (c.shape()) {
    case Collider::Shape::Box:
      if (!SameBits(static_cast<const BoxCollider&>(c).size, size_)) return false;
      break;
    case Collider::Shape::Sphere:
      if (!SameBits(static_cast<const SphereCollider&>(c).radius, radius_)) return false;
      break;
    case Collider::Shape::Point:
      break;
  }
  const Transform* t = &c.transform();
  for (int i = 0; i < depth_; ++i, t = t->parent())
    if (t != links_[i].transform || t->localChanges() != links_[i].changes) return false;
  return t == &root;
}

bool LooseBound::Relate(const Collider& c, const Transform& root) {
  known_ = false;
  depth_ = 0;
  for (const Transform* t = &c.transform(); t != &root; t = t->parent()) {
    if (!t || depth_ == kDepth) return false;
    links_[depth_++] = {t, t->localChanges()};
  }
  Mat4 m(1.0f);
  reach_ = 0.0f;
  for (int i = depth_ - 1; i >= 0; --i) {
    const Transform& l = *links_[i].transform;
    m = m * glm::translate(Mat4(1.0f), l.localPosition()) * glm::mat4_cast(l.localRotation()) *
        glm::scale(Mat4(1.0f), l.localScale());
    reach_ = std::max(reach_, MaxAbs(Vec3(m[3])));
  }
  center_ = c.center;
  size_ = Size(c);
  radius_ = Radius(c);
  const WorldShape shape = WorldShape::Of(c, m);
  if (!shape.Finite()) return false;
  shape.Bounds(lo_, hi_);
  mid_ = 0.5f * (lo_ + hi_);
  half_ = 0.5f * (hi_ - lo_);
  ball_ = shape.kind == WorldShape::Kind::Sphere;
  ballRadius_ = shape.radius;
  scale_ = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
  reach_ = std::max(reach_, MaxAbs(mid_)) + MaxAbs(half_) + ballRadius_;
  known_ = std::isfinite(reach_) && std::isfinite(scale_);
  return known_;
}

void LooseBound::Root::Read(const Transform& root) {
  transform = &root;
  position = root.localPosition();
  rotation = glm::mat3_cast(root.localRotation());
  for (int i = 0; i < 3; ++i) absRotation[i] = glm::abs(rotation[i]);
  positionReach = MaxAbs(position);
  scale = root.localScale();
  absScale = glm::abs(scale);
  largestScale = std::max(absScale.x, std::max(absScale.y, absScale.z));
  uniform = absScale.x == absScale.y && absScale.y == absScale.z;
}

bool LooseBound::WithinLimits(const Root& root, float reach, float scale) {
  // NaN fails these too.
  return root.positionReach + root.largestScale * reach < kLimit && root.largestScale * scale < kLimit;
}

bool LooseBound::Place(const Root& root, SweepAndPrune::Bounds& out) const {
  const float magnitude = root.positionReach + root.largestScale * reach_;
  const Vec3 mid = root.position + root.rotation * (root.scale * mid_);
  Vec3 extent;
  if (ball_ && !root.uniform) {
    // A sphere's radius follows the largest axis of its world scale: under a stretched root it is
    // no longer the image of its bounds in the root's space.
    extent = Vec3(ballRadius_ * root.largestScale);
  } else {
    extent = root.absRotation * (root.absScale * half_);
  }
  return Widen(mid, extent, magnitude, out);
}

bool LooseBound::Group::Place(const Root& root, SweepAndPrune::Bounds& out) const {
  // Every member's reach is at most the group's, so its rounding is covered by the group's room.
  const float magnitude = root.positionReach + root.largestScale * reach_;
  const Vec3 mid = root.position + root.rotation * (root.scale * (0.5f * (lo_ + hi_)));
  Vec3 extent = root.absRotation * (root.absScale * (0.5f * (hi_ - lo_)));
  // A sphere under a stretched root reaches up to its radius times the largest scale from its centre,
  // and its centre lies inside the union's image.
  if (!root.uniform) extent += Vec3(ballRadius_ * root.largestScale);
  return Widen(mid, extent, magnitude, out);
}

bool LooseBound::Widen(const Vec3& mid, const Vec3& extent, float magnitude, SweepAndPrune::Bounds& out) {
  const Vec3 room = extent + Vec3(kRelativeSlack * magnitude + kSlack);
  out.min = mid - room;
  out.max = mid + room;
  return std::isfinite(out.min.x + out.min.y + out.min.z + out.max.x + out.max.y + out.max.z);
}

}  // namespace cabin
