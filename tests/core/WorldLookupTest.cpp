// What the world answers from its indexes: components by type, which components get per-frame
// hooks, and objects by tag. Each must answer exactly what a walk over everything would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cabin/Component.h"
#include "cabin/Engine.h"
#include "cabin/Scene.h"
#include "cabin/World.h"

using namespace cabin;

namespace {

std::vector<std::string> calls;

struct Plain : Component {};
struct Vehicle : Component {
  void Update() override { calls.push_back("Vehicle.Update"); }
};
struct Truck : Vehicle {};  // its Update is the one Vehicle gave it
struct Bus : Vehicle {
  void LateUpdate() override { calls.push_back("Bus.LateUpdate"); }
};
class Hidden : public Component {
 private:
  void FixedUpdate() override { calls.push_back("Hidden.FixedUpdate"); }
  void Update() override { calls.push_back("Hidden.Update"); }
};
// Looked up through an interface that is not a component.
struct Horn {
  virtual ~Horn() = default;
  virtual int loudness() const = 0;
};
struct Van : Plain, Horn {
  int loudness() const override { return 7; }
};

TEST(WorldLookupTest, ComponentsByTypeFindTheFirstOfEachClassOrBase) {
  Engine engine;
  SceneObject& o = CreateObject("fleet");
  Plain& plain = o.AddComponent<Plain>();
  Truck& truck = o.AddComponent<Truck>();
  Bus& bus = o.AddComponent<Bus>();
  Van& van = o.AddComponent<Van>();
  SceneObject& empty = CreateObject("empty");
  // Asked twice: the second answer comes from what the first one learnt.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(o.GetComponent<Vehicle>(), &truck);
    EXPECT_EQ(o.GetComponent<Truck>(), &truck);
    EXPECT_EQ(o.GetComponent<Bus>(), &bus);
    EXPECT_EQ(o.GetComponent<Plain>(), &plain);
    EXPECT_EQ(o.GetComponent<Van>(), &van);
    EXPECT_EQ(o.GetComponent<Horn>(), static_cast<Horn*>(&van));
    EXPECT_EQ(o.GetComponent<Hidden>(), nullptr);
    EXPECT_EQ(empty.GetComponent<Vehicle>(), nullptr);
    std::vector<Vehicle*> vehicles;
    o.GetComponents(vehicles);
    EXPECT_EQ(vehicles, (std::vector<Vehicle*>{&truck, &bus}));
    std::vector<Plain*> plains;
    o.GetComponents(plains);
    EXPECT_EQ(plains, (std::vector<Plain*>{&plain, &van}));
  }
  EXPECT_EQ(FindObjectOfType<Bus>(), &bus);
}

TEST(WorldLookupTest, EveryOwnOrInheritedHookRunsInCreationOrder) {
  Engine engine;
  calls.clear();
  SceneObject& o = CreateObject("hooks");
  o.AddComponent<Plain>();
  o.AddComponent<Truck>();
  o.AddComponent<Hidden>();
  o.AddComponent<Bus>();
  o.AddComponent<Vehicle>().SetEnabled(false);
  Destroy(o.AddComponent<Bus>());
  engine.RunFrames(1);  // starts; the destroyed Bus goes at the end of it
  calls.clear();
  engine.RunFrames(1);
  std::vector<std::string> updates, lates, fixeds;
  for (const std::string& c : calls) {
    if (c.ends_with(".Update")) updates.push_back(c);
    if (c.ends_with(".LateUpdate")) lates.push_back(c);
    if (c.ends_with(".FixedUpdate")) fixeds.push_back(c);
  }
  EXPECT_EQ(updates, (std::vector<std::string>{"Vehicle.Update", "Hidden.Update", "Vehicle.Update"}));
  EXPECT_EQ(lates, (std::vector<std::string>{"Bus.LateUpdate"}));
  // Fixed steps depend on the frame's time; every one of them reaches the private hook.
  for (const std::string& f : fixeds) EXPECT_EQ(f, "Hidden.FixedUpdate");
}

TEST(WorldLookupTest, TagLookupsKeepCreationOrderThroughRetagsAndDestruction) {
  Engine engine;
  SceneObject& first = CreateObject("first");
  SceneObject& second = CreateObject("second");
  SceneObject& third = CreateObject("third");
  SceneObject& plain = CreateObject("plain");
  third.SetTag("Zone");
  first.SetTag("Zone");  // tagged later, created earlier: still found first
  second.SetTag("Other");
  std::vector<SceneObject*> found;
  FindObjectsWithTag("Zone", found);
  EXPECT_EQ(found, (std::vector<SceneObject*>{&first, &third}));
  EXPECT_EQ(FindWithTag("Zone"), &first);

  second.SetTag("Zone");  // moves from one tag to the other
  first.SetActive(false);
  found.clear();
  FindObjectsWithTag("Zone", found);
  EXPECT_EQ(found, (std::vector<SceneObject*>{&second, &third}));
  EXPECT_EQ(FindWithTag("Other"), nullptr);

  third.SetTag(SceneObject::kUntagged);
  found.clear();
  FindObjectsWithTag(SceneObject::kUntagged, found);
  EXPECT_EQ(found, (std::vector<SceneObject*>{&third, &plain}));

  Destroy(second);
  engine.RunFrames(1);
  EXPECT_EQ(FindWithTag("Zone"), nullptr);
  first.SetActive(true);
  SceneObject& late = CreateObject("late");
  late.SetTag("Zone");
  found.clear();
  FindObjectsWithTag("Zone", found);
  EXPECT_EQ(found, (std::vector<SceneObject*>{&first, &late}));
  EXPECT_EQ(FindWithTag("NoSuchTag"), nullptr);
}

}  // namespace
