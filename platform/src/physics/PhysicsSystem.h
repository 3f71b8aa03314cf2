#pragma once
// The engine's physics: knows every collider that has been switched on, runs the step after each
// round of FixedUpdate (overlaps, then enter/exit and collision callbacks), and answers ray casts.
// The contact rules it implements are set out at the top of cabin/Physics.h.
#include <cstdint>
#include <vector>

#include "cabin/EngineSystem.h"
#include "cabin/Physics.h"
#include "physics/LooseBound.h"
#include "physics/SweepAndPrune.h"
#include "physics/WorldShape.h"

namespace cabin {

class PhysicsSystem : public EngineSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // The physics that colliders report to and Physics::Step/Raycast use: the last one created.
  static PhysicsSystem* Active();

  const char* Name() const override { return "physics"; }
  void OnFixedStep() override { Step(); }

  // One step; a step requested from inside a contact callback is ignored.
  void Step();
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit) const;

  // Pairs in contact after the last step (tests and diagnostics).
  size_t contactCount() const { return pairs_.size(); }

  // From the collider's lifecycle hooks.
  void OnColliderEnabled(Collider& collider);
  void OnColliderDisabled(Collider& collider);
  void OnColliderDestroyed(Collider& collider);
  // From the collider's destructor when no OnDestroy came (a world torn down without callbacks).
  void Forget(Collider& collider);

 private:
  enum class Kind : unsigned char { Trigger, Solid };
  struct Pair {
    uint64_t serialA = 0, serialB = 0;  // serialA < serialB
    Collider* a = nullptr;
    Collider* b = nullptr;
    Kind kind = Kind::Trigger;
    bool broken = false;              // a side was switched off since the last step: exit due
    uint32_t proxyA = 0, proxyB = 0;  // this step's proxies (overlaps of the current step only)
  };
  struct Event {
    Collider* a = nullptr;
    Collider* b = nullptr;
    Kind kind = Kind::Trigger;
    bool enter = true;
    Vec3 point{0.0f};
    Vec3 normalToA{0.0f, 1.0f, 0.0f};
  };
  // A known collider with its world shape and bounds as last built. They are built again only when
  // what they are made from reads differently: the world matrix or the collider's own fields.
  struct Entry {
    Collider* collider = nullptr;
    bool built = false;
    bool finite = false;
    Mat4 toWorld{1.0f};
    Vec3 center{0.0f};
    Vec3 size{0.0f};      // boxes
    float radius = 0.0f;  // spheres
    WorldShape shape;
    SweepAndPrune::Bounds bounds;
    LooseBound loose;  // for colliders of a body on a scene root
  };
  // One collider taking part in this step. The entry lives in colliders_, which no callback can
  // change before the step's contacts are worked out. A collider that took part by its loose bounds
  // has its exact shape worked out only when the broad phase pairs it with something.
  struct Proxy {
    Collider* collider = nullptr;
    Entry* entry = nullptr;
    bool exact = false;
  };

  static bool Before(const Pair& x, const Pair& y) {
    return x.serialA != y.serialA ? x.serialA < y.serialA : x.serialB < y.serialB;
  }
  void GatherProxies();
  static void Refresh(Entry& entry);
  // Brings the proxy's shape up to date; false (and one log line per collider) when it is not finite.
  static bool Exact(Proxy& proxy);
  std::vector<Entry>::iterator FindEntry(uint64_t serial);
  void FindOverlaps();
  void DiffContacts();
  void Dispatch();
  void Deliver(size_t event);
  void DeliverCollision(size_t event, Collider& receiver, Collider& other, const Vec3& point,
                        const Vec3& normal);

  std::vector<Entry> colliders_;  // every collider switched on at least once and not gone, by serial
  std::vector<Proxy> proxies_;
  std::vector<SweepAndPrune::Bounds> bounds_;
  std::vector<SweepAndPrune::IndexPair> candidates_;
  SweepAndPrune broadPhase_;
  std::vector<Pair> overlaps_;  // this step, sorted
  std::vector<Pair> pairs_;     // in contact, sorted
  std::vector<Pair> nextPairs_;
  std::vector<Event> events_;
  bool stepping_ = false;
};

}  // namespace cabin
