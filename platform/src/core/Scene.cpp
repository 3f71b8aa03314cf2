/*
 * Offers free functions and a SceneManager over the current World, plus the registry that maps
 * scene names and build indices to builders. Loading by name first looks up the index and then
 * passes a request to the World. Engine::Frame has the World process loads late in the frame,
 * after the updates and pending destruction.
 */
#include "cabin/Scene.h"

#include <vector>

#include "SceneRegistry.h"
#include "cabin/Component.h"
#include "cabin/Log.h"

namespace cabin {
namespace {
std::vector<SceneRegistry::Entry>& Entries() {
  // Built on first use, so scenes may be registered from static initialisers in any order.
  static std::vector<SceneRegistry::Entry> entries;
  return entries;
}
}  // namespace

void SceneRegistry::Register(std::string name, int buildIndex, std::function<void()> builder) {
  auto& entries = Entries();
  for (auto& e : entries) {
    // A match on either the index or the name replaces the whole entry. Registering "menu" at 2
    // over "title" at 2 makes "title" unknown.
    if (e.buildIndex == buildIndex || e.name == name) {
      e = {std::move(name), buildIndex, std::move(builder)};
      return;
    }
  }
  entries.push_back({std::move(name), buildIndex, std::move(builder)});
}

// The pointer leads into the registry's vector, so it should not be kept across a later Register.
const SceneRegistry::Entry* SceneRegistry::Get(int buildIndex) {
  for (const auto& e : Entries())
    if (e.buildIndex == buildIndex) return &e;
  return nullptr;
}

const SceneRegistry::Entry* SceneRegistry::Get(std::string_view name) {
  for (const auto& e : Entries())
    if (e.name == name) return &e;
  return nullptr;
}

SceneObject& CreateObject(std::string_view name, SceneObject* parent) {
  return World::Current().Create(std::string(name), parent);
}

SceneObject* Find(std::string_view name) { return World::Current().Find(name); }
SceneObject* FindWithTag(std::string_view tag) { return World::Current().FindWithTag(tag); }
void FindObjectsWithTag(std::string_view tag, std::vector<SceneObject*>& out) {
  World::Current().FindObjectsWithTag(tag, out);
}
// Goes through the object's own World, so it does not depend on which one is current.
void Destroy(SceneObject& object) { object.world().Destroy(object); }
void Destroy(Component& component) { component.gameObject().world().Destroy(component); }
void DontDestroyOnLoad(SceneObject& object) { object.world().MarkSurvivesLoads(object); }

SceneObject& Instantiate(const Prefab& prefab, SceneObject* parent) {
  World& world = World::Current();
  // The prefab must run between these two calls, which tell the World where building the object
  // tree starts and ends.
  world.BeginBuild();
  SceneObject& root = prefab(parent);
  world.EndBuild();
  return root;
}

void SceneManager::Register(std::string_view name, int buildIndex, Builder builder) {
  SceneRegistry::Register(std::string(name), buildIndex, std::move(builder));
}

bool SceneManager::Exists(std::string_view name) { return SceneRegistry::Get(name) != nullptr; }

int SceneManager::IndexOf(std::string_view name) {
  const auto* e = SceneRegistry::Get(name);
  // -1 stands for "not found", and both loaders reject negative values, so a scene needs a build
  // index of 0 or more to be loaded by name.
  return e ? e->buildIndex : -1;
}

void SceneManager::Load(int buildIndex) { World::Current().RequestLoad(buildIndex); }

void SceneManager::Load(std::string_view name) {
  const int index = IndexOf(name);
  if (index < 0) {
    Log("scene: no scene named '" + std::string(name) + "'; load ignored");
    return;
  }
  Load(index);
}

std::shared_ptr<AsyncLoad> SceneManager::LoadAsync(std::string_view name) {
  const int index = IndexOf(name);
  if (index < 0) {
    Log("scene: no scene named '" + std::string(name) + "'; background load ignored");
    // Callers must check for null before they ask about progress.
    return nullptr;
  }
  return World::Current().RequestLoadAsync(index);
}

const std::string& SceneManager::ActiveSceneName() { return World::Current().activeSceneName(); }
int SceneManager::ActiveSceneIndex() { return World::Current().activeSceneIndex(); }

}  // namespace cabin
