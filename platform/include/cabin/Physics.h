#pragma once
// Colliders, bodies, contacts and ray casts. Every physics step computes overlaps: a pair with a
// trigger gives OnTriggerEnter/Exit to both sides; a pair of solids where at least one side has a
// Rigidbody gives OnCollisionEnter to both. A pair that stops overlapping for any reason (moved,
// teleported, collider off, object off or destroyed) gets its exit on the next step.
#include <limits>

#include "cabin/Component.h"
#include "cabin/Math.h"

namespace cabin {

class Rigidbody;

class Collider : public Component {
 public:
  bool isTrigger = false;
  Vec3 center{0.0f};  // local offset

  // The nearest Rigidbody on this object or an ancestor, nullptr when none.
  Rigidbody* attachedRigidbody() const;
  // World-space bounds (axis-aligned) of the collider now.
  virtual void WorldBounds(Vec3& min, Vec3& max) const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  // scaled by the largest axis of the world scale
  void WorldBounds(Vec3& min, Vec3& max) const override;
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1.0f};  // local size, oriented and scaled by the transform
  void WorldBounds(Vec3& min, Vec3& max) const override;
};

// Marks a moving body. Motion is set by game code (kinematic); the marker decides who receives
// collisions and what counts as the object hit.
class Rigidbody : public Component {
 public:
  bool isKinematic = true;
  Vec3 velocity{0.0f};  // informational, set by whoever moves the body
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
  Vec3 normal{0.0f};
  float distance = 0.0f;
  SceneObject* gameObject() const;
};

class Physics {
 public:
  // Nearest solid (non-trigger) collider along the ray within maxDistance; direction need not be unit.
  static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity());
  // Runs one physics step now (the engine calls this after each round of FixedUpdate).
  static void Step();
};

}  // namespace cabin
