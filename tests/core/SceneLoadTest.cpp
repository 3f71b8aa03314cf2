// Scene loading: replacement at the end of the frame, background loads held at 0.9, survivors.
#include <gtest/gtest.h>

#include <memory>

#include "cabin/Component.h"
#include "cabin/Engine.h"
#include "cabin/Scene.h"

using namespace cabin;

namespace {

// Loads small registered scenes at once, at the end of a frame or in the background, and tells
// which one is live by looking up its objects and the active scene's name. Each scene is a
// function that builds one object carrying a Marker, so the count of Awake calls is the number of
// scenes that really came alive. That count is static and spans scenes and tests, so SetUp zeroes
// it before anything loads.
struct Marker : Component {
  static inline int awakes = 0;
  void Awake() override { ++awakes; }
};

class SceneLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Marker::awakes = 0;
    SceneManager::Register("TestA", 100, [] { CreateObject("FromA").AddComponent<Marker>(); });
    SceneManager::Register("TestB", 101, [] { CreateObject("FromB").AddComponent<Marker>(); });
  }
  Engine engine;
};

TEST_F(SceneLoadTest, LoadReplacesTheSceneAtTheEndOfTheFrame) {
  // Takes effect without a frame, so FromA is already there for the checks before RunFrames.
  ASSERT_TRUE(engine.world().LoadNow(100));
  SceneObject& keeper = CreateObject("Keeper");
  // Keeper is made while TestA is active and would go with FromA without this mark.
  DontDestroyOnLoad(keeper);
  SceneManager::Load("TestB");
  EXPECT_NE(Find("FromA"), nullptr) << "nothing changes before the frame ends";
  engine.RunFrames(1);
  EXPECT_EQ(Find("FromA"), nullptr);
  EXPECT_NE(Find("FromB"), nullptr);
  EXPECT_NE(Find("Keeper"), nullptr);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "TestB");
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 101);
}

TEST_F(SceneLoadTest, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  ASSERT_TRUE(engine.world().LoadNow(100));
  const std::shared_ptr<AsyncLoad> load = SceneManager::LoadAsync("TestB");
  ASSERT_NE(load, nullptr);
  // Must be set before the first frame runs: a load left at its default activates by itself, as
  // the one for TestC does further down.
  load->allowSceneActivation = false;
  engine.RunFrames(10);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(Find("FromB"), nullptr) << "the staged scene is not visible yet";
  EXPECT_NE(Find("FromA"), nullptr);
  // The one wake is TestA's own Marker; TestB's is built but still asleep.
  EXPECT_EQ(Marker::awakes, 1) << "staged components wait for activation to wake";
  load->allowSceneActivation = true;
  // The scene is already staged, so a single frame is enough to swap it in.
  engine.RunFrames(1);
  EXPECT_TRUE(load->isDone());
  EXPECT_NE(Find("FromB"), nullptr);
  EXPECT_EQ(Find("FromA"), nullptr);
  EXPECT_EQ(Marker::awakes, 2);
}

TEST_F(SceneLoadTest, ASecondBackgroundLoadWaitsUntilNobodyHoldsTheFirst) {
  SceneManager::Register("TestC", 102, [] { CreateObject("FromC").AddComponent<Marker>(); });
  ASSERT_TRUE(engine.world().LoadNow(100));
  std::shared_ptr<AsyncLoad> first = SceneManager::LoadAsync("TestB");
  ASSERT_NE(first, nullptr);
  first->allowSceneActivation = false;
  // Asked for while the first is building, and again while it is staged and held.
  EXPECT_EQ(SceneManager::LoadAsync("TestC"), nullptr);
  engine.RunFrames(5);
  EXPECT_FLOAT_EQ(first->progress(), 0.9f);
  EXPECT_EQ(SceneManager::LoadAsync("TestC"), nullptr);
  engine.RunFrames(5);
  EXPECT_FLOAT_EQ(first->progress(), 0.9f) << "the first load is untouched by the refusals";

  // Its holder lets go without activating it: the next load replaces it and its staged scene.
  first.reset();
  std::shared_ptr<AsyncLoad> second = SceneManager::LoadAsync("TestC");
  ASSERT_NE(second, nullptr);
  // Nothing holds this load back, so it builds and activates within these frames.
  engine.RunFrames(5);
  EXPECT_TRUE(second->isDone());
  EXPECT_EQ(SceneManager::ActiveSceneName(), "TestC");
  EXPECT_NE(Find("FromC"), nullptr);
  EXPECT_EQ(Find("FromB"), nullptr) << "the dropped staged scene never shows";
  EXPECT_EQ(Find("FromA"), nullptr);
  // TestA and TestC make 2; a wake of the dropped TestB would make it 3.
  EXPECT_EQ(Marker::awakes, 2) << "only the scenes that became active woke";

  // Once a load is done it holds nothing up, held or not.
  const std::shared_ptr<AsyncLoad> third = SceneManager::LoadAsync("TestA");
  ASSERT_NE(third, nullptr);
  engine.RunFrames(5);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "TestA");
}

TEST_F(SceneLoadTest, UnknownScenesAreRefusedWithoutChangingAnything) {
  ASSERT_TRUE(engine.world().LoadNow(100));
  EXPECT_EQ(SceneManager::LoadAsync("NoSuchScene"), nullptr);
  // The result of Load is not looked at here, so a frame has to run: a swap wrongly queued would
  // show in the active scene's name.
  SceneManager::Load(12345);
  engine.RunFrames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "TestA");
  EXPECT_FALSE(engine.world().LoadNow(12345));
}

}  // namespace
