/*
 * StartGame writes the profile keys before loading the next scene. With the autopilot on, Update
 * counts real time and then presses the assigned button.
 */
#include "scenes/StartDriveButton.h"

#include "cabin/Scene.h"
#include "cabin/Time.h"
#include "cabin/ui/Button.h"
#include "road/ProfileStore.h"
#include "road/SceneContract.h"
#include "scenes/LoadingScene.h"
#include "tools/Autopilot.h"

namespace {
constexpr float kAutopilotWait = 1.0f;  // real seconds the autopilot looks at the menu first
}  // namespace

void StartDriveButton::StartGame() {
  ProfileStore::DeleteKey(ProfileKey::drived);
  ProfileStore::SetString(ProfileKey::LName, SceneName::PlayScene);
  cabin::SceneManager::Load(SceneName::kLoadingIndex);
}

void StartDriveButton::Update() {
  if (!AutopilotEnabled() || pressed_) return;
  shownFor_ += cabin::Time::unscaledDeltaTime();
  if (shownFor_ < kAutopilotWait) return;
  // Set before the button is looked up, so an unset one is not tried again.
  pressed_ = true;
  if (cabin::Button* b = button.Get()) b->Press();
}
