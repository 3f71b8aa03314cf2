#pragma once
// Colliders, bodies, contacts and ray casts. Every physics step computes overlaps: a pair with a
// trigger gives OnTriggerEnter/Exit to both sides; a pair of solids where at least one side has a
// Rigidbody gives OnCollisionEnter to both. A pair that stops overlapping for any reason (moved,
// teleported, collider off, object off or destroyed) gets its exit on the next step.
//
// Contact rules, in full:
// - A pair forms only when at least one side has a Rigidbody (its own or an ancestor's); two colliders
//   of the same Rigidbody never pair, so a car's sensors never see the car's own body. Traffic cars
//   therefore carry a Rigidbody on their root, the player car on its own object.
// - Trigger callbacks go to every component on the collider's own object (enabled or not, so that
//   enter and exit always come in pairs); a sensor child hears its own volume and its root does not.
// - Collision callbacks go to the components on the collider's object and, when different, on the
//   object of its Rigidbody, so a body built from child colliders hears its crashes on the body.
// - Exits for a collider switched off (or its object) come on the next step, the collider still alive.
//   A collider being destroyed delivers its exits from its OnDestroy, before its memory goes, to the
//   other side only; objects that are being destroyed receive no more contact callbacks.
// - Callbacks of one step come exits first, then enters, each in creation order of the colliders.
#include <cstdint>
#include <limits>

#include "cabin/Component.h"
#include "cabin/Math.h"

namespace cabin {

class Rigidbody;
class PhysicsSystem;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger = false;
  Vec3 center{0.0f};  // local offset

  // The nearest Rigidbody on this object or an ancestor, nullptr when none. The answer is kept until
  // the parent chain changes or a Rigidbody is made or destroyed anywhere.
  Rigidbody* attachedRigidbody() const;
  // World-space bounds (axis-aligned) of the collider now.
  virtual void WorldBounds(Vec3& min, Vec3& max) const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The shapes the physics step knows; a collider of any other kind acts as a point at its center.
  enum class Shape : unsigned char { Point, Sphere, Box };
  Shape shape() const { return shape_; }

 protected:
  explicit Collider(Shape shape);

 private:
  friend class PhysicsSystem;
  // Ancestors remembered for the rigidbody answer; a deeper collider looks its body up every time.
  static constexpr int kRememberedAncestors = 8;
  bool BodyStillKnown() const;

  uint64_t serial_ = 0;              // creation order: the order contacts are reported in
  PhysicsSystem* system_ = nullptr;  // the physics that knows this collider, if any
  Shape shape_ = Shape::Point;
  bool live_ = false;  // between OnEnable and OnDisable
  bool warnedBadShape_ = false;
  // attachedRigidbody's last answer, the parent chain it was found under, the rigidbody generation
  // it was found in (0: never looked up) and the scene's structure count when the chain last read
  // the same (no re-parenting can have happened while that count stands).
  mutable Rigidbody* body_ = nullptr;
  mutable uint64_t bodyGeneration_ = 0;
  mutable uint64_t bodyStructure_ = 0;
  mutable int ancestorCount_ = 0;
  mutable const Transform* ancestors_[kRememberedAncestors] = {};
};

class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(Shape::Sphere) {}
  float radius = 0.5f;  // scaled by the largest axis of the world scale
  void WorldBounds(Vec3& min, Vec3& max) const override;
};

class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(Shape::Box) {}
  Vec3 size{1.0f};  // local size, oriented and scaled by the transform
  void WorldBounds(Vec3& min, Vec3& max) const override;
};

// Marks a moving body. Motion is set by game code (kinematic); the marker decides who receives
// collisions and what counts as the object hit. It counts whether or not it is enabled.
class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  bool isKinematic = true;
  Vec3 velocity{0.0f};  // informational, set by whoever moves the body

  // Bumped whenever a Rigidbody is made or destroyed: every remembered attachedRigidbody answer
  // from an earlier generation is looked up again.
  static uint64_t generation() { return generation_; }

 private:
  static inline uint64_t generation_ = 1;
};

struct Collision {
  SceneObject* gameObject = nullptr;  // the other side's nearest Rigidbody object, else its collider's object
  Collider* collider = nullptr;       // the other side's collider
  Vec3 point{0.0f};                   // an approximate contact point
  Vec3 normal{0.0f, 1.0f, 0.0f};      // from the other side towards this one
};

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};  // unit surface normal at the hit, facing the ray's origin
  float distance = 0.0f;
  SceneObject* gameObject() const;  // the collider's own object
};

class Physics {
 public:
  // Nearest solid (non-trigger) collider along the ray within maxDistance; direction need not be unit.
  // Switched-off colliders are not seen, nor one that contains the origin (a car casting from its own
  // position sees what is ahead, not itself). Equal distances go to the earlier-created collider.
  static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity());
  // Runs one physics step now (the engine calls this after each round of FixedUpdate).
  static void Step();
};

}  // namespace cabin
