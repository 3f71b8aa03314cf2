#include "scenes/GameScenes.h"

#include "cabin/Scene.h"
#include "road/SceneContract.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainMenuStandIn.h"
#include "scenes/PlayScene.h"

void RegisterGameScenes() {
  cabin::SceneManager::Register(SceneName::PlayScene, kPlaySceneIndex, BuildPlayScene);
  cabin::SceneManager::Register(SceneName::Loading, SceneName::kLoadingIndex, BuildLoadingScene);
  // Until the garage is built, a one-button menu stands in for it.
  cabin::SceneManager::Register(SceneName::MainMenu, 0, BuildMainMenuStandIn);
}
