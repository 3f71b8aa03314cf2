// A Ref to something destroyed stays empty, also once another object has taken its slot.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "cabin/Component.h"
#include "cabin/Engine.h"
#include "cabin/Ref.h"
#include "cabin/Scene.h"

using namespace cabin;

namespace {

struct Part : Component {};

struct Doomed {
  SceneObject* holder;
  SceneObject* object;  // a child of holder
  Part* part;           // on object
};

struct StaleCase {
  const char* how;
  bool objectGoes;  // the object dies too, not only its part
  std::function<void(Engine&, const Doomed&)> destroy;
};

TEST(RefTest, AStaleRefNeverResolvesToTheObjectThatReusesItsSlot) {
  SceneManager::Register("RefTestEmpty", 140, [] {});
  const StaleCase cases[] = {
      {"object destroyed", true, [](Engine& e, const Doomed& d) { Destroy(*d.object), e.RunFrames(1); }},
      {"component destroyed", false, [](Engine& e, const Doomed& d) { Destroy(*d.part), e.RunFrames(1); }},
      {"parent destroyed", true, [](Engine& e, const Doomed& d) { Destroy(*d.holder), e.RunFrames(1); }},
      {"scene replaced", true, [](Engine& e, const Doomed&) { e.world().LoadNow(140); }},
  };
  for (const StaleCase& c : cases) {
    Engine engine;
    SceneObject& holder = CreateObject("Holder");
    SceneObject& object = CreateObject("Doomed", &holder);
    Part& part = object.AddComponent<Part>();
    const Ref<SceneObject> objectRef(object);
    const Ref<Part> partRef(part);
    const uint32_t objectSlot = object.HandleIndex(), partSlot = part.HandleIndex();
    c.destroy(engine, {&holder, &object, &part});
    EXPECT_EQ(partRef.Get(), nullptr) << c.how;
    EXPECT_EQ(objectRef.Get() == nullptr, c.objectGoes) << c.how;

    // Make objects and components until the freed slots are taken again.
    bool objectSlotReused = !c.objectGoes, partSlotReused = false;
    std::vector<Ref<Part>> fresh;
    for (int i = 0; i < 64 && !(objectSlotReused && partSlotReused); ++i) {
      SceneObject& o = CreateObject("Fresh");
      Part& p = o.AddComponent<Part>();
      fresh.emplace_back(p);
      for (const Object* x : {static_cast<const Object*>(&o), static_cast<const Object*>(&p)}) {
        objectSlotReused = objectSlotReused || x->HandleIndex() == objectSlot;
        partSlotReused = partSlotReused || x->HandleIndex() == partSlot;
      }
    }
    ASSERT_TRUE(partSlotReused && objectSlotReused) << c.how;
    EXPECT_EQ(partRef.Get(), nullptr) << c.how << ": the slot's new owner is not the old part";
    EXPECT_EQ(objectRef.Get() == nullptr, c.objectGoes) << c.how;
    for (const Ref<Part>& r : fresh) EXPECT_NE(r.Get(), nullptr) << "the new owners resolve";
  }
}

// Refs read their slot without a bounds check (their handles come from objects); a handle from
// anywhere else still goes through the checked look-up.
TEST(RefTest, EmptyRefsAndHandlesNoObjectWasGivenReadEmpty) {
  Engine engine;
  EXPECT_EQ(Ref<SceneObject>().Get(), nullptr);
  SceneObject& object = CreateObject("Held");
  Ref<SceneObject> held(object);
  EXPECT_EQ(held.Get(), &object);
  held.Reset();
  EXPECT_EQ(held.Get(), nullptr);
  EXPECT_EQ(Object::Lookup(object.HandleIndex(), object.HandleGeneration()), &object);
  EXPECT_EQ(Object::Lookup(0xFFFFFFFFu, object.HandleGeneration()), nullptr);
  EXPECT_EQ(Object::Lookup(object.HandleIndex() + 1000000u, 1), nullptr);
}

}  // namespace
