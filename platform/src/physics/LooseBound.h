#pragma once
// Loose bounds for a collider of a body whose transform is a scene root: worked out from the root's
// own position, rotation and scale and the collider's shape in the root's space, which is kept until
// a transform between them or the collider's fields read differently. They always hold the exact
// bounds with room to spare for rounding, so the broad phase can rule a pair out without working out
// the world matrices of colliders it rules out.
#include <glm/gtc/quaternion.hpp>

#include "cabin/Math.h"
#include "physics/SweepAndPrune.h"

namespace cabin {

class Collider;
class Transform;

class LooseBound {
 public:
  // What the bounds need of the root, read once for all the colliders below it.
  struct Root {
    const Transform* transform = nullptr;
    Vec3 position{0.0f};
    glm::mat3 rotation{1.0f};
    glm::mat3 absRotation{1.0f};  // each element's magnitude, for the extents
    float positionReach = 0.0f;   // the largest coordinate of position
    Vec3 scale{1.0f};
    Vec3 absScale{1.0f};
    float largestScale = 1.0f;
    bool uniform = true;
    static Root Of(const Transform& root);
  };
  // False when the collider must be placed exactly: not below root within a few levels, not finite,
  // or placed so far out or scaled so much that the rounding of its exact placement is not bounded.
  bool Place(const Collider& collider, const Root& root, SweepAndPrune::Bounds& out);

 private:
  static constexpr int kDepth = 4;
  struct Link {
    const Transform* transform = nullptr;
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};
  };
  bool Known(const Collider& collider, const Transform& root) const;
  bool Relate(const Collider& collider, const Transform& root);

  bool known_ = false;
  int depth_ = 0;
  Link links_[kDepth];  // from the collider's own transform up to the root's child
  Vec3 center_{0.0f};   // the collider's fields the shape below was made from
  Vec3 size_{0.0f};
  float radius_ = 0.0f;
  // In the root's space: the middle and half extents of the shape's bounds; for a sphere also its
  // radius, which a stretched root scales by its largest axis.
  Vec3 mid_{0.0f};
  Vec3 half_{0.0f};
  float ballRadius_ = 0.0f;
  bool ball_ = false;
  float scale_ = 0.0f;  // the largest axis scale between the root and the collider
  float reach_ = 0.0f;  // the largest coordinate met on the way down, in the root's space
};

}  // namespace cabin
