#pragma once
// Placement of a scene object: local position, rotation and scale relative to its parent, the parent
// link and the ordered children. World values are worked out from the parent chain when first read
// and kept until this transform or one above it moves or changes parent.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "cabin/Math.h"

namespace cabin {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& gameObject() const { return owner_; }

  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p) { Assign(localPosition_, p); }
  void SetLocalRotation(const Quat& q) { Assign(localRotation_, glm::normalize(q)); }
  void SetLocalScale(const Vec3& s) { Assign(localScale_, s); }
  Vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) { Assign(localRotation_, EulerToQuat(degrees)); }

  Vec3 position() const { return (cached_ & kPosition) ? worldPosition_ : ComputePosition(); }
  Quat rotation() const { return (cached_ & kRotation) ? worldRotation_ : ComputeRotation(); }
  Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
  Vec3 lossyScale() const { return (cached_ & kScale) ? worldScale_ : ComputeScale(); }
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
  void SetPositionAndRotation(const Vec3& p, const Quat& q);

  Vec3 forward() const;  // world +z of this transform
  Vec3 right() const;    // world +x
  Vec3 up() const;       // world +y

  void Translate(const Vec3& worldDelta) { SetPosition(position() + worldDelta); }
  // Rotates by Euler degrees about the local axes.
  void Rotate(const Vec3& localEulerDegrees);
  // Turns so that forward points at target, keeping worldUp as close to up as possible.
  void LookAt(const Vec3& target, const Vec3& worldUp = Vec3(0, 1, 0));

  Mat4 localToWorldMatrix() const { return (cached_ & kMatrix) ? worldMatrix_ : ComputeMatrix(); }
  Mat4 worldToLocalMatrix() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const;  // rotation only, length kept
  Vec3 InverseTransformDirection(const Vec3& world) const;
  Vec3 TransformVector(const Vec3& local) const;  // rotation and scale

  Transform* parent() const { return parent_; }
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const {
    return index >= 0 && index < childCount() ? children_[static_cast<size_t>(index)] : nullptr;
  }
  int GetSiblingIndex() const;
  // Finds a direct child by name (any active state), nullptr when absent. "a/b" walks down.
  Transform* FindChild(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;

  // Re-parents; with worldPositionStays the world placement is kept, else the local values are kept.
  void SetParent(Transform* newParent, bool worldPositionStays = true);

  // Moves on whenever a local value or the parent changes (writing the very bits a value already has
  // moves nothing), and no other transform ever reads the same number: one compare with a noted value
  // tells that this transform's own placement and parent are as they were. The world placement also
  // depends on every transform above, so a reader of it notes the value of each link.
  uint64_t localChanges() const { return stamp_; }
  // From now on each change of localChanges() also moves watchedChanges(), one count shared by every
  // transform watched so: a reader watching many transforms (the UI layout watches every UI object)
  // tells at one compare that none of them moved. Transforms are moved on one thread.
  void Watch() { watched_ = true; }
  static uint64_t watchedChanges() { return watchedChanges_; }
  // Moves on whenever the world matrix is worked out anew (worked out here first when it is not
  // kept), never shared with another transform: while it reads the same, localToWorldMatrix() is the
  // same bits. It may also move when a recomputation gives the old bits again.
  uint64_t worldMatrixChanges() const {
    if (!(cached_ & kMatrix)) ComputeMatrix();
    return matrixStamp_;
  }

 private:
  friend class World;
  // Which world values are kept. A value is only ever kept while the parent keeps the same one, so
  // forgetting can stop at a transform that keeps nothing: nothing below it keeps anything either.
  enum : uint8_t { kPosition = 1, kRotation = 2, kScale = 4, kMatrix = 8, kInverseRotation = 16 };
  void Moved() {
    if (cached_) ForgetWorld();
  }
  void ForgetWorld();
  void Changed() {
    ++stamp_;
    if (watched_) ++watchedChanges_;
  }
  // Setting the very bits a local value already has moves nothing (the UI places its canvases every
  // frame), so what is kept below stays.
  template <typename V>
  void Assign(V& field, const V& value) {
    if (std::memcmp(&field, &value, sizeof(V)) == 0) return;
    field = value;
    Changed();
    localMatrixKept_ = false;
    inverseRotationKept_ = false;
    Moved();
  }
  // The on-demand formulas, worked out once and kept; the kept floats are exactly what they give.
  Vec3 ComputePosition() const;
  Quat ComputeRotation() const;
  Vec3 ComputeScale() const;
  const Mat4& ComputeMatrix() const;
  // The inverse of the local rotation, kept until a local value changes: placing a child in world
  // space works the point back through every transform above it.
  const Quat& inverseLocalRotation() const {
    if (!inverseRotationKept_) {
      inverseLocalRotation_ = glm::inverse(localRotation_);
      inverseRotationKept_ = true;
    }
    return inverseLocalRotation_;
  }

  // The high half numbers the transform, the low half counts its changes: no two transforms share a
  // stamp unless one changes 2^32 times.
  static uint64_t FirstStamp();

  // The inverse of the world rotation, kept with it: turning a child in world space works the
  // rotation back through its parent's, every frame for the cars.
  const Quat& inverseRotation() const {
    if (!(cached_ & kInverseRotation)) {
      inverseWorldRotation_ = glm::inverse(rotation());
      cached_ |= kInverseRotation;
    }
    return inverseWorldRotation_;
  }

  SceneObject& owner_;
  uint64_t stamp_ = FirstStamp();
  bool watched_ = false;
  static inline uint64_t watchedChanges_ = 0;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable uint8_t cached_ = 0;
  // The local translate-rotate-scale matrix only changes with the local values, not with the parent.
  mutable bool localMatrixKept_ = false;
  mutable bool inverseRotationKept_ = false;
  mutable Mat4 localMatrix_{1.0f};
  mutable Quat inverseLocalRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable Vec3 worldPosition_{0.0f};
  mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable Quat inverseWorldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable Vec3 worldScale_{1.0f};
  mutable Mat4 worldMatrix_{1.0f};
  mutable uint64_t matrixStamp_ = 0;
};

}  // namespace cabin
