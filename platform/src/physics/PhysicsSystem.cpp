#include "physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "cabin/Log.h"
#include "cabin/SceneObject.h"
#include "core/StructureChanges.h"

namespace cabin {
namespace {

PhysicsSystem* activeSystem = nullptr;

// Objects on their way out hear no more contacts.
bool Hears(const SceneObject& object) { return !object.destroyPending(); }

template <typename F>
void ForEachComponent(SceneObject& object, F&& call) {
  // Index loop: a callback may add components to the object.
  for (size_t i = 0; i < object.components().size(); ++i) call(*object.components()[i]);
}

// Bit for bit: a shape rebuilt from the same bits would come out the same, and -0 or NaN are no
// exceptions to that.
template <typename T>
bool SameBits(const T& x, const T& y) {
  return std::memcmp(&x, &y, sizeof(T)) == 0;
}

SceneObject& HitObject(const Collider& collider) {
  Rigidbody* body = collider.attachedRigidbody();
  return body ? body->gameObject() : collider.gameObject();
}

}  // namespace

PhysicsSystem::PhysicsSystem() {
  activeSystem = this;
  colliders_.reserve(512);
  proxies_.reserve(512);
  roll_.reserve(512);
  groups_.reserve(512);
  groupMembers_.reserve(512);
  bounds_.reserve(512);
  items_.reserve(512);
  candidates_.reserve(2048);
  overlaps_.reserve(1024);
  pairs_.reserve(1024);
  nextPairs_.reserve(1024);
  events_.reserve(1024);
}

PhysicsSystem::~PhysicsSystem() {
  // The colliders may already be gone (a world is torn down without callbacks); they are not touched.
  if (activeSystem == this) activeSystem = nullptr;
}

PhysicsSystem* PhysicsSystem::Active() { return activeSystem; }

// ---------------------------------------------------------------- collider lifecycle

std::vector<PhysicsSystem::Entry>::iterator PhysicsSystem::FindEntry(uint64_t serial) {
  return std::lower_bound(colliders_.begin(), colliders_.end(), serial,
                          [](const Entry& e, uint64_t s) { return e.collider->serial_ < s; });
}

void PhysicsSystem::OnColliderEnabled(Collider& collider) {
  if (collider.system_ != this) {
    Entry entry;
    entry.collider = &collider;
    colliders_.insert(FindEntry(collider.serial_), entry);
    collider.system_ = this;
  }
  collider.live_ = true;
  ++switches_;
}

void PhysicsSystem::OnColliderDisabled(Collider& collider) {
  if (collider.system_ != this) return;
  collider.live_ = false;
  ++switches_;
  for (Pair& p : pairs_)
    if (p.a == &collider || p.b == &collider) p.broken = true;
}

void PhysicsSystem::Forget(Collider& collider) {
  if (collider.system_ != this) return;
  collider.live_ = false;
  collider.system_ = nullptr;
  ++switches_;
  for (Event& e : events_)
    if (e.a == &collider || e.b == &collider) e.a = e.b = nullptr;
  const auto involves = [&](const Pair& p) { return p.a == &collider || p.b == &collider; };
  pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), involves), pairs_.end());
  colliders_.erase(std::remove_if(colliders_.begin(), colliders_.end(),
                                  [&](const Entry& e) { return e.collider == &collider; }),
                   colliders_.end());
}

void PhysicsSystem::OnColliderDestroyed(Collider& collider) {
  if (collider.system_ != this) return;
  // The other side of every trigger pair hears the exit now, while this collider still exists.
  std::vector<std::pair<uint64_t, Collider*>> others;  // allocates only when a trigger pair ends here
  for (const Pair& p : pairs_)
    if (p.kind == Kind::Trigger && (p.a == &collider || p.b == &collider)) {
      Collider* other = p.a == &collider ? p.b : p.a;
      others.emplace_back(other->serial_, other);
    }
  Forget(collider);
  for (const auto& [serial, other] : others) {
    // A callback may have torn down more of the world; only colliders still known are told.
    const auto at = FindEntry(serial);
    if (at == colliders_.end() || at->collider != other) continue;
    // A collider switched off while it is still enabled and active is being destroyed with this one.
    const bool going = !other->live_ && other->enabled() && other->gameObject().activeInHierarchy();
    if (going || !Hears(other->gameObject())) continue;
    ForEachComponent(other->gameObject(), [&](Component& c) { c.OnTriggerExit(collider); });
  }
}

// ---------------------------------------------------------------- the step

void PhysicsSystem::Step() {
  if (stepping_) return;
  stepping_ = true;
  GatherProxies();
  FindOverlaps();
  DiffContacts();
  Dispatch();
  events_.clear();
  stepping_ = false;
}

void PhysicsSystem::Refresh(Entry& e) {
  const Collider& c = *e.collider;
  const uint64_t matrix = c.transform().worldMatrixChanges();
  const float radius =
      c.shape() == Collider::Shape::Sphere ? static_cast<const SphereCollider&>(c).radius : 0.0f;
  const Vec3 size = c.shape() == Collider::Shape::Box ? static_cast<const BoxCollider&>(c).size : Vec3(0.0f);
  if (e.built && matrix == e.matrix && SameBits(c.center, e.center) && SameBits(size, e.size) &&
      SameBits(radius, e.radius))
    return;
  e.built = true;
  e.matrix = matrix;
  e.center = c.center;
  e.size = size;
  e.radius = radius;
  // The same matrix bits give the same shape, so one built again from a matrix worked out anew to
  // the same bits reports nothing different.
  e.shape = WorldShape::Of(c, c.transform().localToWorldMatrix());
  e.finite = e.shape.Finite();
  if (e.finite) e.shape.Bounds(e.bounds.min, e.bounds.max);
}

bool PhysicsSystem::Exact(Proxy& proxy) {
  Entry& e = *proxy.entry;
  if (!proxy.exact) {
    Refresh(e);
    proxy.exact = true;
  }
  if (e.finite) return true;
  Collider& c = *e.collider;
  if (!c.warnedBadShape_) {
    Log("physics: collider on '" + c.gameObject().name() + "' has a non-finite placement; it is left out");
    c.warnedBadShape_ = true;
  }
  return false;
}

void PhysicsSystem::GatherProxies() {
  const RollKey key{StructureChanges(), switches_, Rigidbody::generation()};
  if (!(key == rollKey_)) {
    Enlist();
    rollKey_ = key;
  }
  bounds_.clear();
  items_.clear();
  for (Group& g : groups_) {
    g.count = 0;
    g.changed = false;
  }
  for (uint32_t k = 0; k < roll_.size(); ++k) {
    const Member& m = roll_[k];
    Proxy& proxy = proxies_[k];
    Entry& e = *proxy.entry;
    proxy.exact = false;
    proxy.placed = false;
    proxy.group = -1;
    // A body on a scene root (every traffic car) is bounded as a whole from its root, and its
    // colliders are placed only when that box meets something.
    if (m.group >= 0 &&
        e.loose.Ready(*e.collider, m.body->transform(), groups_[static_cast<size_t>(m.group)].changed)) {
      Group& g = groups_[static_cast<size_t>(m.group)];
      groupMembers_[g.first + g.count++] = k;
      proxy.group = m.group;
      continue;
    }
    if (!Exact(proxy)) continue;
    items_.push_back({k, false});
    // Grouped by body: two static colliders, or two parts of one body, can never form a pair.
    bounds_.push_back({e.bounds.min, e.bounds.max, m.body});
  }
  PlaceGroups();
}

void PhysicsSystem::Enlist() {
  roll_.clear();
  proxies_.clear();
  groups_.clear();
  for (Entry& e : colliders_) {
    Collider* c = e.collider;
    if (!c->live_ || !Hears(c->gameObject())) continue;
    Member m;
    m.entry = &e;
    m.body = c->attachedRigidbody();
    if (m.body && !m.body->transform().parent()) m.group = GroupOf(*m.body);
    roll_.push_back(m);
    Proxy proxy;
    proxy.collider = c;
    proxy.entry = &e;
    proxies_.push_back(proxy);
  }
  uint32_t first = 0;
  for (Group& g : groups_) {
    g.first = first;
    g.size = g.count;
    first += g.count;
  }
  groupMembers_.resize(first);
}

int32_t PhysicsSystem::GroupOf(const Rigidbody& body) {
  // A body's colliders mostly come one after another; the others are looked up among the few bodies.
  size_t g = groups_.size();
  if (g == 0 || groups_[g - 1].body != &body) {
    for (g = 0; g < groups_.size() && groups_[g].body != &body; ++g) {
    }
    if (g == groups_.size()) {
      groups_.emplace_back();
      groups_.back().body = &body;
    }
  } else {
    --g;
  }
  ++groups_[g].count;
  return static_cast<int32_t>(g);
}

void PhysicsSystem::PlaceGroups() {
  for (uint32_t k = 0; k < groups_.size(); ++k) {
    Group& g = groups_[k];
    if (g.count == 0) continue;
    // The union stands while every member takes part and none was worked out again.
    if (g.changed || !g.boxWhole || g.count != g.size) {
      g.box.Clear();
      for (uint32_t m = g.first; m < g.first + g.count; ++m)
        g.box.Add(proxies_[groupMembers_[m]].entry->loose);
      g.boxWhole = g.count == g.size;
    }
    // Nothing moves while the step gathers, so the root is read once for all its colliders.
    g.root.Read(g.body->transform());
    SweepAndPrune::Bounds b{Vec3(0.0f), Vec3(0.0f), g.body};
    if (g.box.WithinLimits(g.root) && g.box.Place(g.root, b)) {
      g.bounds = static_cast<uint32_t>(bounds_.size());
      items_.push_back({k, true});
      bounds_.push_back(b);
      continue;
    }
    // So far out, so stretched or so wide that the loose bounds cannot vouch for the exact ones:
    // each member takes part on its own, exactly.
    for (uint32_t m = g.first; m < g.first + g.count; ++m) {
      Proxy& p = proxies_[groupMembers_[m]];
      p.group = -1;
      if (!Exact(p)) continue;
      items_.push_back({groupMembers_[m], false});
      bounds_.push_back({p.entry->bounds.min, p.entry->bounds.max, g.body});
    }
    g.count = 0;
  }
}

const SweepAndPrune::Bounds& PhysicsSystem::Loose(Proxy& proxy) {
  if (!proxy.placed) {
    proxy.placed = true;
    const Group& g = groups_[static_cast<size_t>(proxy.group)];
    // The group's box holds the member's exact bounds too, should the member's own not be finite.
    Entry& e = *proxy.entry;
    if (!e.loose.Place(g.root, e.looseBounds)) e.looseBounds = bounds_[g.bounds];
  }
  return proxy.entry->looseBounds;
}

void PhysicsSystem::TryPair(uint32_t ia, uint32_t ib) {
  if (ia > ib) std::swap(ia, ib);
  Proxy& a = proxies_[ia];
  Proxy& b = proxies_[ib];
  if (!Exact(a) || !Exact(b)) return;
  // Loose bounds only rule pairs out: a pair they let through must meet the exact test.
  if (!SweepAndPrune::Touch(a.entry->bounds, b.entry->bounds)) return;
  if (!a.entry->shape.Overlaps(b.entry->shape)) return;
  Pair p;
  p.serialA = a.collider->serial_;  // proxies are in serial order
  p.serialB = b.collider->serial_;
  p.a = a.collider;
  p.b = b.collider;
  p.kind = a.collider->isTrigger || b.collider->isTrigger ? Kind::Trigger : Kind::Solid;
  p.proxyA = ia;
  p.proxyB = ib;
  overlaps_.push_back(p);
}

void PhysicsSystem::FindOverlaps() {
  broadPhase_.FindPairs(bounds_, candidates_);
  overlaps_.clear();
  for (const auto& [i, j] : candidates_) {
    Item x = items_[i];
    Item y = items_[j];
    uint32_t ix = i, iy = j;
    if (!x.group && y.group) {
      std::swap(x, y);
      std::swap(ix, iy);
    }
    if (!x.group) {
      TryPair(x.index, y.index);
      continue;
    }
    // A body's box met the other side's bounds: each member whose own loose bounds still meet them
    // goes on to the other side's members (or the other side itself).
    const Group& gx = groups_[x.index];
    for (uint32_t m = gx.first; m < gx.first + gx.count; ++m) {
      const uint32_t a = groupMembers_[m];
      const SweepAndPrune::Bounds& la = Loose(proxies_[a]);
      if (!SweepAndPrune::Touch(la, bounds_[iy])) continue;
      if (!y.group) {
        TryPair(a, y.index);
        continue;
      }
      const Group& gy = groups_[y.index];
      for (uint32_t n = gy.first; n < gy.first + gy.count; ++n) {
        const uint32_t b = groupMembers_[n];
        if (SweepAndPrune::Touch(la, Loose(proxies_[b]))) TryPair(a, b);
      }
    }
  }
  std::sort(overlaps_.begin(), overlaps_.end(), Before);
}

void PhysicsSystem::DiffContacts() {
  events_.clear();
  nextPairs_.clear();
  const auto exit = [&](const Pair& p) {
    if (p.kind == Kind::Trigger) events_.push_back({p.a, p.b, p.kind, false, Vec3(0.0f), Vec3(0, 1, 0)});
  };
  const auto enter = [&](const Pair& p) {
    Event e{p.a, p.b, p.kind, true, Vec3(0.0f), Vec3(0, 1, 0)};
    if (p.kind == Kind::Solid)
      proxies_[p.proxyA].entry->shape.Contact(proxies_[p.proxyB].entry->shape, e.point, e.normalToA);
    events_.push_back(e);
    nextPairs_.push_back(p);
  };
  size_t i = 0, j = 0;
  while (i < pairs_.size() || j < overlaps_.size()) {
    if (j == overlaps_.size() || (i < pairs_.size() && Before(pairs_[i], overlaps_[j]))) {
      exit(pairs_[i++]);
    } else if (i == pairs_.size() || Before(overlaps_[j], pairs_[i])) {
      enter(overlaps_[j++]);
    } else {
      const Pair& before = pairs_[i++];
      const Pair& now = overlaps_[j++];
      if (before.broken || before.kind != now.kind) {
        exit(before);
        enter(now);
      } else {
        nextPairs_.push_back(now);
      }
    }
  }
  std::swap(pairs_, nextPairs_);
}

void PhysicsSystem::Dispatch() {
  // Exits before enters: a pair switched off and on again since the last step reads as a leave
  // followed by a fresh enter, never the other way round.
  for (const bool enters : {false, true})
    for (size_t k = 0; k < events_.size(); ++k)
      if (events_[k].a && events_[k].enter == enters) Deliver(k);
}

void PhysicsSystem::Deliver(size_t k) {
  // A callback may switch colliders off (their exits come next step) or, through an immediate scene
  // change, destroy them; a destroyed collider clears its events, so the slot is read again per side.
  const auto still = [&] { return events_[k].a != nullptr; };
  if (events_[k].kind == Kind::Solid) {
    const Event e = events_[k];
    DeliverCollision(k, *e.a, *e.b, e.point, e.normalToA);
    if (!still()) return;
    DeliverCollision(k, *e.b, *e.a, e.point, -e.normalToA);
    return;
  }
  for (int side = 0; side < 2; ++side) {
    if (!still()) return;
    Collider& receiver = side == 0 ? *events_[k].a : *events_[k].b;
    Collider& other = side == 0 ? *events_[k].b : *events_[k].a;
    if (!Hears(receiver.gameObject())) continue;
    if (events_[k].enter)
      ForEachComponent(receiver.gameObject(), [&](Component& c) { c.OnTriggerEnter(other); });
    else
      ForEachComponent(receiver.gameObject(), [&](Component& c) { c.OnTriggerExit(other); });
  }
}

void PhysicsSystem::DeliverCollision(size_t k, Collider& receiver, Collider& other, const Vec3& point,
                                     const Vec3& normal) {
  Collision collision;
  collision.gameObject = &HitObject(other);
  collision.collider = &other;
  collision.point = point;
  collision.normal = normal;
  SceneObject& own = receiver.gameObject();
  Rigidbody* body = receiver.attachedRigidbody();
  SceneObject* bodyObject = body && &body->gameObject() != &own ? &body->gameObject() : nullptr;
  if (Hears(own)) ForEachComponent(own, [&](Component& c) { c.OnCollisionEnter(collision); });
  if (bodyObject && events_[k].a && Hears(*bodyObject))
    ForEachComponent(*bodyObject, [&](Component& c) { c.OnCollisionEnter(collision); });
}

// ---------------------------------------------------------------- ray casts

bool PhysicsSystem::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                            RaycastHit& hit) const {
  const float length = glm::length(direction);
  if (!(length > 0.0f) || !std::isfinite(length) || !(maxDistance >= 0.0f)) return false;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
  const Vec3 unit = direction / length;
  bool found = false;
  float best = maxDistance;
  for (const Entry& e : colliders_) {
    Collider* c = e.collider;
    if (!c->live_ || c->isTrigger || !Hears(c->gameObject())) continue;
    const WorldShape shape = WorldShape::Of(*c);
    if (!shape.Finite()) continue;
    float distance = 0.0f;
    Vec3 normal(0.0f);
    if (!shape.Raycast(origin, unit, best, distance, normal)) continue;
    if (found && !(distance < best)) continue;  // ties stay with the earlier collider
    found = true;
    best = distance;
    hit.collider = c;
    hit.distance = distance;
    hit.point = origin + unit * distance;
    hit.normal = normal;
  }
  return found;
}

}  // namespace cabin
