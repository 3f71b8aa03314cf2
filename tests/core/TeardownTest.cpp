// What a component's destructor finds when it looks around while its object is torn down: siblings
// already destroyed are gone from the object (a look-up answers the next one or null, never freed
// memory), siblings still to go are there to read, and the tree above is cut off. Each way an object
// or a component goes away is tried on the same small fixture scene; run under AddressSanitizer a
// look-up that reached a freed sibling is reported even where the plain build happens to survive.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cabin/Component.h"
#include "cabin/Engine.h"
#include "cabin/Scene.h"

using namespace cabin;

namespace {

std::vector<std::string> seen;  // what each destructor found, in the order they ran

struct Cargo : Component {
  int value = 0;
};

struct Anchor : Component {
  int value = 0;
};

// Looks up a sibling, the object's own list and the tree above it on the way out, and reads each.
struct Lookout : Component {
  std::string id;
  ~Lookout() override {
    const Cargo* cargo = GetComponent<Cargo>();
    const Anchor* above = gameObject().GetComponentInParent<Anchor>();
    std::string line = id + ": cargo " + (cargo ? std::to_string(cargo->value) : "none");
    line += ", above " + (above ? std::to_string(above->value) : std::string("none"));
    line += ", components " + std::to_string(gameObject().components().size());
    seen.push_back(line);
  }
};

// parent (Anchor 9) > child (Cargo 1, Lookout "first", Cargo 2, Lookout "last", Cargo 3)
struct Fixture {
  SceneObject* parent = nullptr;
  SceneObject* child = nullptr;
  Lookout* first = nullptr;
  Lookout* last = nullptr;
};

Fixture Build() {
  Fixture f;
  f.parent = &CreateObject("Parent");
  f.parent->AddComponent<Anchor>().value = 9;
  f.child = &CreateObject("Child", f.parent);
  f.child->AddComponent<Cargo>().value = 1;
  f.first = &f.child->AddComponent<Lookout>();
  f.first->id = "first";
  f.child->AddComponent<Cargo>().value = 2;
  f.last = &f.child->AddComponent<Lookout>();
  f.last->id = "last";
  f.child->AddComponent<Cargo>().value = 3;
  return f;
}

class TeardownTest : public ::testing::Test {
 protected:
  void SetUp() override { seen.clear(); }
};

// The object's components go in the order they were added; each destructor sees only the ones still
// to go (its own entry already left the list), and nothing above the object.
const std::vector<std::string> kWholeObject = {
    "first: cargo 2, above none, components 3",
    "last: cargo 3, above none, components 1",
};

TEST_F(TeardownTest, DestroyedObjectsComponentsSeeOnlySiblingsStillToGo) {
  struct Case {
    const char* how;
    void (*destroy)(Engine& engine, const Fixture& f);
  };
  const Case cases[] = {
      {"the object destroyed",
       [](Engine& e, const Fixture& f) {
         Destroy(*f.child);
         e.RunFrames(1);
       }},
      {"its parent destroyed",
       [](Engine& e, const Fixture& f) {
         Destroy(*f.parent);
         e.RunFrames(1);
       }},
      {"the scene replaced",
       [](Engine& e, const Fixture&) {
         SceneManager::Load("TeardownEmpty");
         e.RunFrames(1);
       }},
  };
  SceneManager::Register("TeardownEmpty", 120, [] {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    seen.clear();
    Engine engine;
    const Fixture f = Build();
    engine.RunFrames(1);
    c.destroy(engine, f);
    EXPECT_EQ(seen, kWholeObject);
  }
}

TEST_F(TeardownTest, WorldTornDownWithoutCallbacksStillLeavesNoFreedSiblingInReach) {
  {
    Engine engine;
    Build();
    engine.RunFrames(1);
  }
  EXPECT_EQ(seen, kWholeObject);
}

TEST_F(TeardownTest, ComponentDestroyedAloneStillSeesEverySiblingButItself) {
  struct Case {
    const char* which;
    Lookout* Fixture::*lookout;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"an early one", &Fixture::first, {"first: cargo 1, above 9, components 4"}},
      {"a late one", &Fixture::last, {"last: cargo 1, above 9, components 4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.which);
    seen.clear();
    Engine engine;
    const Fixture f = Build();
    engine.RunFrames(1);
    Destroy(*(f.*c.lookout));
    engine.RunFrames(1);
    EXPECT_EQ(seen, c.expected);
    EXPECT_EQ(f.child->components().size(), 4u);
  }
}

}  // namespace
