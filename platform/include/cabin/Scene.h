#pragma once
// Finding, creating and destroying scene objects, prefabs, and loading scenes.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cabin/SceneObject.h"

namespace cabin {

// Creates an active object at the origin, under parent when given.
SceneObject& CreateObject(std::string_view name, SceneObject* parent = nullptr);

// Active objects only (and not pending in a background load); first in creation order.
SceneObject* Find(std::string_view name);
SceneObject* FindWithTag(std::string_view tag);
void FindObjectsWithTag(std::string_view tag, std::vector<SceneObject*>& out);
// First component of type T on any active object, in creation order.
template <typename T>
T* FindObjectOfType();

// Destroys at the end of this frame, with all children.
void Destroy(SceneObject& object);
void Destroy(Component& component);
// Keeps the (root) object alive when the scene changes.
void DontDestroyOnLoad(SceneObject& object);

// A prefab is a function that builds a hierarchy under the given parent and returns its root.
using Prefab = std::function<SceneObject&(SceneObject* parent)>;
// Builds a copy; Awake/OnEnable of the whole copy run after it is built, so builders may set fields
// after AddComponent.
SceneObject& Instantiate(const Prefab& prefab, SceneObject* parent = nullptr);

// A background load of a scene, shared between the engine and whoever asked for it. It stays valid as
// long as it is held; while a load that has not finished is held, no other background load starts.
class AsyncLoad {
 public:
  float progress() const { return progress_; }  // rises to 0.9 and holds there until activation is allowed
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  friend class World;
  float progress_ = 0.0f;
  bool done_ = false;
  int sceneIndex_ = -1;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;
  // Registers a scene builder under a name and build index (replacing an older one).
  static void Register(std::string_view name, int buildIndex, Builder builder);
  static bool Exists(std::string_view name);
  static int IndexOf(std::string_view name);  // -1 when unknown
  // Replaces the scene at the end of the frame. Unknown index/name: logged and ignored.
  static void Load(int buildIndex);
  static void Load(std::string_view name);
  // Builds the named scene in the background over the next frames. nullptr (logged) when the name is
  // unknown or another background load is still under way and held by its caller; a load nobody
  // holds any more gives way (its staged scene is dropped).
  static std::shared_ptr<AsyncLoad> LoadAsync(std::string_view name);
  static const std::string& ActiveSceneName();
  static int ActiveSceneIndex();
};

}  // namespace cabin

#include "cabin/World.h"

template <typename T>
T* cabin::FindObjectOfType() {
  return World::Current().FindObjectOfType<T>();
}
