#pragma once
// Test helpers for physics fixture scenes: a component that writes every contact it hears into one
// shared journal ("zone+car" enter, "zone-car" exit, "car!traffic/body" collision with the object hit
// and the other collider's object), and builders for bodies and colliders.
#include <cstdio>
#include <string>
#include <vector>

#include "cabin/Component.h"
#include "cabin/Physics.h"
#include "cabin/Scene.h"

namespace physics_test {

inline std::vector<std::string> journal;

class ContactLog : public cabin::Component {
 public:
  cabin::Collision last;
  void OnTriggerEnter(cabin::Collider& other) override { Write("+" + other.gameObject().name()); }
  void OnTriggerExit(cabin::Collider& other) override { Write("-" + other.gameObject().name()); }
  void OnCollisionEnter(const cabin::Collision& c) override {
    last = c;
    Write("!" + c.gameObject->name() + "/" + c.collider->gameObject().name());
  }

 private:
  void Write(const std::string& what) { journal.push_back(gameObject().name() + what); }
};

// Writes where each crash was felt and which way it pushed, as the game's crash handling reads them:
// "hull@(x y z)n(x y z)".
class CrashLog : public cabin::Component {
 public:
  int decimals = 3;
  void OnCollisionEnter(const cabin::Collision& c) override {
    char line[160];
    std::snprintf(line, sizeof line, "%s@(%.*f %.*f %.*f)n(%.*f %.*f %.*f)", gameObject().name().c_str(),
                  decimals, c.point.x, decimals, c.point.y, decimals, c.point.z, decimals, c.normal.x,
                  decimals, c.normal.y, decimals, c.normal.z);
    journal.push_back(line);
  }
};

inline cabin::SceneObject& Thing(const std::string& name, const cabin::Vec3& position,
                                 cabin::SceneObject* parent = nullptr) {
  cabin::SceneObject& o = cabin::CreateObject(name, parent);
  o.transform().SetLocalPosition(position);
  o.AddComponent<ContactLog>();
  return o;
}

inline cabin::SceneObject& Body(const std::string& name, const cabin::Vec3& position,
                                cabin::SceneObject* parent = nullptr) {
  cabin::SceneObject& o = Thing(name, position, parent);
  o.AddComponent<cabin::Rigidbody>();
  return o;
}

inline cabin::SphereCollider& Sphere(cabin::SceneObject& o, float radius, bool trigger = false) {
  auto& c = o.AddComponent<cabin::SphereCollider>();
  c.radius = radius;
  c.isTrigger = trigger;
  return c;
}

inline cabin::BoxCollider& Box(cabin::SceneObject& o, const cabin::Vec3& size, bool trigger = false) {
  auto& c = o.AddComponent<cabin::BoxCollider>();
  c.size = size;
  c.isTrigger = trigger;
  return c;
}

}  // namespace physics_test
