// Component lifecycle and frame order, each in a tiny fixture scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cabin/Component.h"
#include "cabin/Engine.h"
#include "cabin/Scene.h"

using namespace cabin;

namespace {

// Checks when components are woken, started, updated, disabled and destroyed, and how objects are
// found, sent messages and copied from prefabs. Recorder components append each callback to this
// shared journal, so one comparison covers both which calls came and their order, even across
// several objects. The journal outlives every engine and is therefore cleared before each test.
// Some callbacks come at once, inside the call that causes them, while others wait for the next
// frame; the tests tell these apart by reading the journal before and after running frames.
std::vector<std::string> journal;

class Recorder : public Component {
 public:
  // Read anew at each callback, so a changed id shows only in later entries.
  std::string id = "r";
  bool disableSelfOnFirstUpdate = false;
  int updates = 0;
  void Awake() override { journal.push_back(id + ".Awake"); }
  void OnEnable() override { journal.push_back(id + ".OnEnable"); }
  void Start() override { journal.push_back(id + ".Start"); }
  void Update() override {
    ++updates;
    journal.push_back(id + ".Update");
    // Switches itself off from inside its own update, while the engine is still in the middle of
    // the frame.
    if (disableSelfOnFirstUpdate) SetEnabled(false);
  }
  void LateUpdate() override { journal.push_back(id + ".LateUpdate"); }
  void OnDisable() override { journal.push_back(id + ".OnDisable"); }
  void OnDestroy() override { journal.push_back(id + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  Engine engine;
};

TEST_F(LifecycleTest, StartRunsAfterAwakeAndOnEnableAndBeforeFirstUpdate) {
  // On an active object, Awake and OnEnable run inside AddComponent; Start waits for the first
  // frame and runs only once.
  auto& r = CreateObject("a").AddComponent<Recorder>();
  EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  engine.RunFrames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate",
                                               "r.Update", "r.LateUpdate"}));
  EXPECT_EQ(r.updates, 2);
}

TEST_F(LifecycleTest, BuildDefersAwakeSoBuildersCanSetFields) {
  World& world = engine.world();
  world.BeginBuild();
  auto& r = CreateObject("a").AddComponent<Recorder>();
  // Set before EndBuild wakes the component. Outside a build, Awake would already have been logged
  // as r.Awake.
  r.id = "built";
  EXPECT_TRUE(journal.empty());
  world.EndBuild();
  EXPECT_EQ(journal, (std::vector<std::string>{"built.Awake", "built.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentThatDisablesItselfGetsNoMoreUpdates) {
  auto& r = CreateObject("a").AddComponent<Recorder>();
  r.disableSelfOnFirstUpdate = true;
  engine.RunFrames(5);
  EXPECT_EQ(r.updates, 1);
  EXPECT_FALSE(r.enabled());
  r.SetEnabled(true);
  engine.RunFrames(1);
  EXPECT_EQ(r.updates, 2);
  // Once from AddComponent and once from switching it back on; Start is not repeated.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.OnEnable"), 2);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.Start"), 1);
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenActivated) {
  SceneObject& parent = CreateObject("parent");
  parent.SetActive(false);
  SceneObject& child = CreateObject("child", &parent);
  // Under an inactive parent not even Awake runs. It is held back until the parent is activated,
  // and then comes before OnEnable and Start as usual.
  auto& r = child.AddComponent<Recorder>();
  engine.RunFrames(2);
  EXPECT_TRUE(journal.empty());
  parent.SetActive(true);
  engine.RunFrames(1);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
  parent.SetActive(false);
  // OnDisable comes from SetActive itself, with no frame in between.
  EXPECT_EQ(journal.back(), "r.OnDisable");
  EXPECT_FALSE(child.activeInHierarchy());
  // The child keeps its own flag; only its state in the hierarchy follows the parent, so
  // reactivating the parent brings it back.
  EXPECT_TRUE(child.activeSelf());
  (void)r;
}

TEST_F(LifecycleTest, FindAndFindWithTagMissInactiveObjects) {
  SceneObject& a = CreateObject("Target");
  a.SetTag("Player");
  EXPECT_EQ(Find("Target"), &a);
  EXPECT_EQ(FindWithTag("Player"), &a);
  a.SetActive(false);
  EXPECT_EQ(Find("Target"), nullptr);
  EXPECT_EQ(FindWithTag("Player"), nullptr);
  SceneObject& parent = CreateObject("Parent");
  SceneObject& child = CreateObject("Child", &parent);
  parent.SetActive(false);
  // An inactive parent hides the child from the search, although the child's own flag is still on.
  EXPECT_EQ(Find("Child"), nullptr);
  parent.SetActive(true);
  EXPECT_EQ(Find("Child"), &child);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  SceneObject& parent = CreateObject("parent");
  auto& r = parent.AddComponent<Recorder>();
  SceneObject& child = CreateObject("child", &parent);
  auto& cr = child.AddComponent<Recorder>();
  // Set after Awake, so the child's first entries still carry r; the journal is cleared before the
  // order is compared.
  cr.id = "c";
  const Ref<SceneObject> parentRef(parent);
  const Ref<Recorder> childRecorder(cr);
  engine.RunFrames(1);
  Destroy(parent);
  // Still there until the frame ends; children still reachable by index.
  EXPECT_TRUE(parentRef);
  EXPECT_EQ(parent.transform().GetChild(0), &child.transform());
  journal.clear();
  // The doomed objects live through one whole frame. Then both are disabled before either is
  // destroyed, the parent first each time. From here on only the Refs may be asked about them, as
  // the plain references point to nothing.
  engine.RunFrames(1);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRecorder);
  EXPECT_EQ(journal, (std::vector<std::string>{"r.Update", "c.Update", "r.LateUpdate", "c.LateUpdate",
                                               "r.OnDisable", "c.OnDisable", "r.OnDestroy", "c.OnDestroy"}));
  (void)r;
}

TEST_F(LifecycleTest, MessagesReachRegisteredOperationsWithTheirArgument) {
  struct Receiver : Component {
    int mirrors = -1;
    std::string reward;
    void Awake() override {
      // std::get throws if the argument holds another type, so the sender has to pass exactly an
      // int here and a std::string below.
      OnMessage("Mirrors", [this](const MessageArg& a) { mirrors = std::get<int>(a); });
      OnMessage("GiftGema", [this](const MessageArg& a) { reward = std::get<std::string>(a); });
    }
  };
  SceneObject& o = CreateObject("MainCanvas");
  auto& rec = o.AddComponent<Receiver>();
  EXPECT_TRUE(o.SendMessage("Mirrors", 1));
  EXPECT_TRUE(o.SendMessage("GiftGema", std::string("Gema")));
  EXPECT_FALSE(o.SendMessage("NoSuchOperation"));
  EXPECT_EQ(rec.mirrors, 1);
  EXPECT_EQ(rec.reward, "Gema");
}

TEST_F(LifecycleTest, PrefabInstantiatedTwiceGivesIndependentCopies) {
  const Prefab label = [](SceneObject* parent) -> SceneObject& {
    SceneObject& root = CreateObject("Label", parent);
    CreateObject("Text", &root).transform().SetLocalPosition(Vec3(1, 2, 3));
    // The id is in place before Awake although it is set after AddComponent, because Instantiate
    // wakes the copy only once this function has returned. The two label.Awake entries below
    // depend on that.
    root.AddComponent<Recorder>().id = "label";
    return root;
  };
  SceneObject& a = Instantiate(label);
  SceneObject& b = Instantiate(label);
  ASSERT_NE(&a, &b);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "label.Awake"), 2);
  // Moving the first copy's child must leave the second at (1, 2, 3), as each call builds its own
  // objects.
  a.transform().GetChild(0)->SetLocalPosition(Vec3(9, 9, 9));
  EXPECT_EQ(b.transform().GetChild(0)->localPosition(), Vec3(1, 2, 3));
  b.SetActive(false);
  EXPECT_TRUE(a.activeInHierarchy());
}

}  // namespace
