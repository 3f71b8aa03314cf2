#pragma once
// Loose bounds for a collider of a body whose transform is a scene root: worked out from the root's
// own position, rotation and scale and the collider's shape in the root's space, which is kept until
// a transform between them or the collider's fields read differently. They always hold the exact
// bounds with room to spare for rounding, so the broad phase can rule a pair out without working out
// the world matrices of colliders it rules out. The colliders of one body can also be bounded together
// by one box (a Group), placed once for them all.
#include <algorithm>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <limits>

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
    void Read(const Transform& root);
  };
  // The colliders of one body together: the union of their boxes in the root's space, with the
  // largest coordinate and sphere any of them brings. It stands as long as no member's shape in the
  // root's space changes, so only its placement from the root is worked out each step.
  class Group {
   public:
    void Clear() { *this = Group(); }
    void Add(const LooseBound& member) {
      lo_ = glm::min(lo_, member.lo_);
      hi_ = glm::max(hi_, member.hi_);
      reach_ = std::max(reach_, member.reach_);
      scale_ = std::max(scale_, member.scale_);
      if (member.ball_) ballRadius_ = std::max(ballRadius_, member.ballRadius_);
    }
    // Whether every member is within the limits (each member's reach and scale are at most these).
    bool WithinLimits(const Root& root) const { return LooseBound::WithinLimits(root, reach_, scale_); }
    // Bounds holding every member's exact bounds, with the same room for rounding as a member's own.
    bool Place(const Root& root, SweepAndPrune::Bounds& out) const;

   private:
    Vec3 lo_{std::numeric_limits<float>::infinity()};
    Vec3 hi_{-std::numeric_limits<float>::infinity()};
    float reach_ = 0.0f;
    float scale_ = 0.0f;
    float ballRadius_ = 0.0f;  // the largest sphere's radius in the root's space, 0 with none
  };

  // False when the collider must be placed exactly: not below root within a few levels or not
  // finite. Otherwise its shape in the root's space is up to date for Place and Group::Add; changed
  // tells whether it had to be worked out again.
  bool Ready(const Collider& collider, const Transform& root, bool& changed) {
    if (Known(collider, root)) return true;
    changed = true;
    return Relate(collider, root);
  }
  // False when the collider is placed so far out or scaled so much under the root that the rounding
  // of its exact placement is not bounded: it must then be placed exactly.
  bool WithinLimits(const Root& root) const { return WithinLimits(root, reach_, scale_); }
  // The collider's own loose bounds under the root it was made ready for; false if not finite.
  bool Place(const Root& root, SweepAndPrune::Bounds& out) const;

 private:
  static constexpr int kDepth = 4;
  // A transform on the way down and its change count when the shape was worked out: while it reads
  // the same, so do its local values and its parent.
  struct Link {
    const Transform* transform = nullptr;
    uint64_t changes = 0;
  };
  bool Known(const Collider& collider, const Transform& root) const;
  bool Relate(const Collider& collider, const Transform& root);
  static bool WithinLimits(const Root& root, float reach, float scale);
  // Bounds around mid reaching extent, with room for the rounding of coordinates up to magnitude.
  static bool Widen(const Vec3& mid, const Vec3& extent, float magnitude, SweepAndPrune::Bounds& out);

  bool known_ = false;
  int depth_ = 0;
  Link links_[kDepth];  // from the collider's own transform up to the root's child
  Vec3 center_{0.0f};   // the collider's fields the shape below was made from
  Vec3 size_{0.0f};
  float radius_ = 0.0f;
  // In the root's space: the shape's bounds, their middle and half extents; for a sphere also its
  // radius, which a stretched root scales by its largest axis.
  Vec3 lo_{0.0f};
  Vec3 hi_{0.0f};
  Vec3 mid_{0.0f};
  Vec3 half_{0.0f};
  float ballRadius_ = 0.0f;
  bool ball_ = false;
  float scale_ = 0.0f;  // the largest axis scale between the root and the collider
  float reach_ = 0.0f;  // the largest coordinate met on the way down, in the root's space
};

}  // namespace cabin
