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
  // what they are made from may read differently: the world matrix (its transform's count of matrices
  // worked out moved on) or the collider's own fields.
  struct Entry {
    Collider* collider = nullptr;
    bool built = false;
    bool finite = false;
    uint64_t matrix = 0;  // the transform's worldMatrixChanges() the shape was built under
    Vec3 center{0.0f};
    Vec3 size{0.0f};      // boxes
    float radius = 0.0f;  // spheres
    WorldShape shape;
    SweepAndPrune::Bounds bounds;
    LooseBound loose;                   // for colliders of a body on a scene root
    SweepAndPrune::Bounds looseBounds;  // this step's, once its proxy is placed
  };
  // One collider of the roll (beside its member) and what this step has worked out for it. The entry
  // lives in colliders_, which no callback can change before the step's contacts are worked out. A collider
  // that took part by its body's loose box has its own loose bounds worked out only when the broad phase
  // pairs that box with something, and its exact shape only when those bounds still meet the other side's.
  struct Proxy {
    Collider* collider = nullptr;
    Entry* entry = nullptr;
    bool exact = false;
    bool placed = false;  // its entry's looseBounds worked out this step
    int32_t group = -1;   // in groups_ when it took part by its body's box
  };
  // A body on a scene root and the colliders below it that take part by one box (most of a traffic
  // car's sensors are far from everything, so their own bounds are never needed).
  struct Group {
    const Rigidbody* body = nullptr;
    LooseBound::Root root;
    LooseBound::Group box;
    bool boxWhole = false;  // box is the union of every member's, as they stood last step
    bool changed = false;   // a member's shape in the root's space was worked out again this step
    uint32_t first = 0;     // its proxies in groupMembers_, room for every collider enlisted in it
    uint32_t size = 0;      // colliders enlisted in it
    uint32_t count = 0;     // of them taking part by the box this step
    uint32_t bounds = 0;    // its box in bounds_
  };
  // A collider that takes part in the steps, as long as the roll stands.
  struct Member {
    Entry* entry = nullptr;
    const Rigidbody* body = nullptr;
    int32_t group = -1;  // in groups_ when its body is on a scene root
  };
  // What the roll was made under. Which colliders take part (switched on, not being destroyed) and
  // under which body can change only when one of these moves on: the scene's structure count (objects
  // made, destroyed, switched, re-parented; components added, removed, switched), the colliders this
  // physics heard switched on, off or gone, and the rigidbody generation.
  struct RollKey {
    uint64_t structure = 0, switches = 0, generation = 0;
    bool operator==(const RollKey&) const = default;
  };
  // What each of this step's bounds stands for: one proxy, or a whole group.
  struct Item {
    uint32_t index = 0;
    bool group = false;
  };

  static bool Before(const Pair& x, const Pair& y) {
    return x.serialA != y.serialA ? x.serialA < y.serialA : x.serialB < y.serialB;
  }
  void GatherProxies();
  // Makes the roll of colliders taking part and of the bodies they are grouped under.
  void Enlist();
  int32_t GroupOf(const Rigidbody& body);
  // One box for each group that has members this step.
  void PlaceGroups();
  // This step's loose bounds of a proxy that took part by its group's box.
  const SweepAndPrune::Bounds& Loose(Proxy& proxy);
  // The exact test of two proxies; a pair that passes joins overlaps_.
  void TryPair(uint32_t a, uint32_t b);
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
  std::vector<Member> roll_;      // in serial order
  std::vector<Proxy> proxies_;    // beside roll_
  RollKey rollKey_;
  uint64_t switches_ = 1;  // moves on whenever a collider is switched on, off or forgotten
  std::vector<Group> groups_;
  std::vector<uint32_t> groupMembers_;
  std::vector<SweepAndPrune::Bounds> bounds_;
  std::vector<Item> items_;  // beside bounds_
  std::vector<SweepAndPrune::IndexPair> candidates_;
  SweepAndPrune broadPhase_;
  std::vector<Pair> overlaps_;  // this step, sorted
  std::vector<Pair> pairs_;     // in contact, sorted
  std::vector<Pair> nextPairs_;
  std::vector<Event> events_;
  bool stepping_ = false;
};

}  // namespace cabin
