#pragma once
// All live scene objects of the running game, their components' lifecycle, routines and deferred
// destruction. The Engine owns one World and drives it through the frame phases.
#include <coroutine>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cabin/Routine.h"
#include "cabin/SceneObject.h"

namespace cabin {

class AsyncLoad;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world of the running engine (or the test's). Aborts when none exists.
  static World& Current();
  static World* CurrentOrNull();

  SceneObject& Create(std::string name, SceneObject* parent);
  SceneObject* Find(std::string_view name) const;
  // True the first time an (object name, message) pair found no receiver, so SendMessage logs each
  // missing handler once; repeats are checked without allocating.
  bool FirstUnheard(std::string_view objectName, std::string_view message);
  SceneObject* FindWithTag(std::string_view tag) const;
  void FindObjectsWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
  template <typename T>
  T* FindObjectOfType() const {
    for (const auto& o : objects_)
      if (IsVisible(*o) && o->activeInHierarchy())
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  // Every live object in creation order (renderers and physics walk this).
  const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

  void Destroy(SceneObject& object);
  void Destroy(Component& component);
  void MarkSurvivesLoads(SceneObject& object);

  // While building (scene builders, prefabs), Awake/OnEnable wait until the build finishes.
  void BeginBuild();
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }

  // Frame phases, called by the Engine in this order.
  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  void RunFixedUpdates();
  void ResumeRoutines(RoutineWait phase, double gameTime, double realTime);
  void DestroyPending();
  // Applies a requested scene change (end of frame); steps a background load.
  void ProcessSceneLoads();

  // Component/lifecycle plumbing used by SceneObject and Component.
  void OnComponentAttached(Component& component);
  void OnActiveChanged(SceneObject& object, bool wasActive);
  void OnEnabledChanged(Component& component);
  // Tag index upkeep: an object joins its tag's list when tagged and leaves it on the way out.
  void Tag(SceneObject& object);
  void Untag(SceneObject& object);
  RoutineId StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutinesOf(const Component& owner);
  size_t routineCount() const;

  // Scenes.
  void RequestLoad(int buildIndex);
  std::shared_ptr<AsyncLoad> RequestLoadAsync(int buildIndex);
  const std::string& activeSceneName() const { return activeSceneName_; }
  int activeSceneIndex() const { return activeSceneIndex_; }
  // Builds a registered scene now, replacing the current one (start-up and tests).
  bool LoadNow(int buildIndex);
  // Called just before a scene is replaced (the engine flushes the store there).
  void SetBeforeSceneChange(std::function<void()> hook) { beforeSceneChange_ = std::move(hook); }
  // Called right after a new scene was built and awoken.
  void SetAfterSceneChange(std::function<void()> hook) { afterSceneChange_ = std::move(hook); }

  unsigned long long NextComponentOrder() { return ++componentOrder_; }

 private:
  struct RoutineSlot;
  bool IsVisible(const SceneObject& o) const { return !o.staged_ && !o.destroyPending_; }
  void Awaken(Component& c);
  void NotifyEnable(Component& c);
  void NotifyDisable(Component& c);
  void ActivateTree(SceneObject& o);
  void DeactivateTree(SceneObject& o);
  void CollectTree(SceneObject& o, std::vector<SceneObject*>& out);
  void ReallyDestroy(std::vector<SceneObject*>& doomed);
  void SwitchToScene(int buildIndex, bool fromStaging);
  void BuildScene(int buildIndex, bool staged);

  // Hook lists: a component joins the lists of the hooks its class has when it is switched on
  // (OnEnable) and leaves them when switched off, so the frame loops visit only what may run.
  template <typename Hook>
  void RunHook(int list, Hook hook);
  void SetInHookLists(Component& c, bool in);

  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Component*> components_;  // creation order
  // The switched-on components whose class has each per-frame hook, in creation order: kHookUpdate,
  // kHookLateUpdate, kHookFixedUpdate. Most components have none, and many are off (pooled cars,
  // hidden screens); the loops never see those.
  std::vector<Component*> hooked_[3];
  // Where each list's loop stands while it runs.
  std::ptrdiff_t hookCursor_[3] = {};
  bool hookRunning_[3] = {};
  std::vector<Component*> pendingStart_;
  bool startDue_ = false;  // a component was switched on before its Start since the last pass
  std::vector<Component*> pendingAwake_;
  std::vector<SceneObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<std::unique_ptr<RoutineSlot>> routines_;
  unsigned long long nextRoutineId_ = 0;
  unsigned long long componentOrder_ = 0;
  int buildDepth_ = 0;
  bool stagingBuild_ = false;
  bool componentsDirty_ = false;
  std::string activeSceneName_;
  int activeSceneIndex_ = -1;
  int requestedLoad_ = -1;
  std::shared_ptr<AsyncLoad> asyncLoad_;
  int asyncStep_ = 0;
  std::function<void()> beforeSceneChange_;
  std::function<void()> afterSceneChange_;
  std::vector<std::pair<std::string, std::string>> unheard_;
  // Objects with a tag other than kUntagged, per tag in creation order, so a tag look-up walks only
  // those. Tags are few, so a list of them is searched by name.
  struct TagList {
    std::string tag;
    std::vector<SceneObject*> objects;
  };
  std::vector<TagList> tags_;
  unsigned long long objectSerial_ = 0;
  const std::vector<SceneObject*>* Tagged(std::string_view tag) const;
  std::vector<SceneObject*>* Tagged(std::string_view tag);
  bool Findable(const SceneObject& o) const { return (!o.staged_ || stagingBuild_) && o.activeInHierarchy(); }
};

}  // namespace cabin
