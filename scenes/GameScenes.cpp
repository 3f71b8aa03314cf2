/*
 * Ties each scene's name and build index to the function that builds it, handing over the builders
 * without running them.
 */
#include "scenes/GameScenes.h"

#include "cabin/Scene.h"
#include "road/SceneContract.h"
#include "scenes/LoadingScene.h"
#include "scenes/PlayScene.h"
#include "scenes/menu/MainMenuScene.h"

void RegisterGameScenes() {
  cabin::SceneManager::Register(SceneName::MainMenu, kMainMenuIndex, BuildMainMenu);
  cabin::SceneManager::Register(SceneName::PlayScene, kPlaySceneIndex, BuildPlayScene);
  cabin::SceneManager::Register(SceneName::Loading, SceneName::kLoadingIndex, BuildLoadingScene);
}
