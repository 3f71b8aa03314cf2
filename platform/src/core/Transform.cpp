/*
 * Keeps each transform's place relative to its parent and works out world values on demand. The
 * Compute methods climb the parent chain, store the result and set its bit in cached_; ForgetWorld
 * clears those bits down the tree. World-space setters first convert into the parent's space and
 * pass on only local values, so the local values are the source and the world values a cache.
 */
#include "cabin/Transform.h"

#include <algorithm>
#include <atomic>
#include <glm/gtc/matrix_transform.hpp>

#include "cabin/SceneObject.h"

namespace cabin {

namespace {
std::atomic<uint64_t> transformsMade{0};
std::atomic<uint64_t> matricesWorkedOut{0};
}  // namespace

uint64_t Transform::FirstStamp() {
  // The transform's number sits in the upper 32 bits, counted from 1: the third one gets 3 << 32.
  // Matrix stamps count up from 1, so the two ranges stay apart for the first 2^32 - 1 matrices.
  return (transformsMade.fetch_add(1, std::memory_order_relaxed) + 1) << 32;
}

// Each world value is kept only after the parent has kept the same one (position reads the parent's
// position for that alone), which is what lets ForgetWorld stop early.
const Mat4& Transform::ComputeMatrix() const {
  // The local matrix has its own flag, which ForgetWorld leaves alone: when only a parent moved,
  // one multiplication is enough.
  if (!localMatrixKept_) {
    localMatrix_ = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                   glm::scale(Mat4(1.0f), localScale_);
    localMatrixKept_ = true;
  }
  worldMatrix_ = parent_ ? parent_->localToWorldMatrix() * localMatrix_ : localMatrix_;
  matrixStamp_ = matricesWorkedOut.fetch_add(1, std::memory_order_relaxed) + 1;
  cached_ |= kMatrix;
  return worldMatrix_;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::ComputePosition() const {
  if (parent_) {
    parent_->position();
    worldPosition_ = parent_->TransformPoint(localPosition_);
  } else {
    worldPosition_ = localPosition_;
  }
  cached_ |= kPosition;
  return worldPosition_;
}

Quat Transform::ComputeRotation() const {
  // Normalizing at each level keeps rounding errors from adding up along a deep chain.
  worldRotation_ = parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
  cached_ |= kRotation;
  return worldRotation_;
}

Vec3 Transform::ComputeScale() const {
  worldScale_ = parent_ ? parent_->lossyScale() * localScale_ : localScale_;
  cached_ |= kScale;
  return worldScale_;
}

void Transform::ForgetWorld() {
  cached_ = 0;
  for (Transform* child : children_)
    if (child->cached_) child->ForgetWorld();
}

void Transform::SetPosition(const Vec3& p) {
  Assign(localPosition_, parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quat& q) {
  Assign(localRotation_, glm::normalize(parent_ ? parent_->inverseRotation() * q : q));
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  SetPosition(p);
  SetRotation(q);
}

Vec3 Transform::forward() const { return rotation() * Vec3(0, 0, 1); }
Vec3 Transform::right() const { return rotation() * Vec3(1, 0, 0); }
Vec3 Transform::up() const { return rotation() * Vec3(0, 1, 0); }

void Transform::Rotate(const Vec3& localEulerDegrees) {
  SetLocalRotation(localRotation_ * EulerToQuat(localEulerDegrees));
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
  SetRotation(LookRotation(target - position(), worldUp));
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  // Scale, then rotation, then offset: with scale 2, no rotation and position (5,0,0), the point
  // (1,0,0) becomes (7,0,0) in the parent's space.
  const Vec3 p = localRotation_ * (localScale_ * local) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  // Undoes TransformPoint from the outermost parent inwards: with position 5 and scale 2, 7 gives
  // (7 - 5) / 2 = 1. Each scale axis must be nonzero.
  const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  const Vec3 unrotated = inverseLocalRotation() * (inParent - localPosition_);
  return unrotated / localScale_;
}

Vec3 Transform::TransformDirection(const Vec3& local) const { return rotation() * local; }
Vec3 Transform::InverseTransformDirection(const Vec3& world) const { return inverseRotation() * world; }
Vec3 Transform::TransformVector(const Vec3& local) const {
  const Vec3 v = localRotation_ * (localScale_ * local);
  return parent_ ? parent_->TransformVector(v) : v;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

Transform* Transform::FindChild(std::string_view path) const {
  const auto slash = path.find('/');
  // For "a/b" the head is "a" and the search goes on for "b" inside the first child of that name;
  // later siblings also called "a" are not tried. Without a slash the head is the whole path.
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->gameObject().name() == head) {
      if (slash == std::string_view::npos) return child;
      return child->FindChild(path.substr(slash + 1));
    }
  }
  return nullptr;
}

// The walk starts at this transform, so it counts as its own child; SetParent relies on that to
// refuse a transform as its own parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
  // Activity and world values depend on the old parent, so they are read before the links change.
  const bool wasActive = owner_.activeInHierarchy();
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = newParent;
  Changed();
  if (parent_) parent_->children_.push_back(this);
  // The kept world values came from the old parent and must go, whether or not the world place is
  // restored below.
  ForgetWorld();
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // Worked out per axis: world scale 6 under a parent of scale 2 gives local scale 3.
    const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1.0f);
    Assign(localScale_, worldScale / parentScale);
  }
  owner_.OnParentChanged(wasActive);
}

}  // namespace cabin
