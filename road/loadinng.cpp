/*
 * Loads the scene named in the profile while a needle shows the progress. Start resolves the name,
 * with the main menu as fallback, and hands it to a coroutine that polls the load once per frame.
 */
#include "road/loadinng.h"

#include <algorithm>
#include <string>

#include "cabin/Log.h"
#include "cabin/Scene.h"
#include "road/ProfileStore.h"
#include "road/SceneContract.h"

namespace {
constexpr float kHeldProgress = 0.9f;  // the engine's progress while activation is held back
constexpr float kSweepDegrees = 270.0f;
constexpr std::string_view kFallbackScene = SceneName::MainMenu;
}  // namespace

float loadinng::NeedleAngle(float engineProgress) {
  // A progress of 0.45 is half of 0.9, so the needle turns 135 degrees; the clamp stops it at 270.
  return std::clamp(engineProgress / kHeldProgress, 0.0f, 1.0f) * kSweepDegrees;
}

std::string loadinng::SceneToLoad(const std::string& stored) {
  if (!stored.empty() && cabin::SceneManager::Exists(stored)) return stored;
  cabin::Log("loadinng: \"LName\" holds '" + stored + "', which names no scene; loading " +
             std::string(kFallbackScene));
  return std::string(kFallbackScene);
}

void loadinng::Start() { StartRoutine(LoadRoutine(SceneToLoad(ProfileStore::GetString(ProfileKey::LName)))); }

// Taken by value so the coroutine owns the name: Start passes a temporary that is gone before the
// first wait ends.
cabin::Routine loadinng::LoadRoutine(std::string scene) {
  co_await cabin::NextFrame{};
  const std::shared_ptr<cabin::AsyncLoad> load = cabin::SceneManager::LoadAsync(scene);
  if (!load) co_return;  // logged by the engine
  load->allowSceneActivation = false;
  while (!load->isDone()) {
    progress = std::clamp(load->progress() / kHeldProgress, 0.0f, 1.0f);
    if (cabin::SceneObject* needle = Needle.Get())
      needle->transform().SetLocalEulerAngles(cabin::Vec3(0.0f, 0.0f, NeedleAngle(load->progress())));
    if (load->progress() == kHeldProgress) load->allowSceneActivation = true;
    co_await cabin::NextFrame{};
  }
}
