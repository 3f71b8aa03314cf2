#include "scenes/GameScenes.h"

#include "cabin/Scene.h"
#include "road/SceneContract.h"
#include "scenes/PlayScene.h"

void RegisterGameScenes() {
  cabin::SceneManager::Register(SceneName::PlayScene, kPlaySceneIndex, BuildPlayScene);
  // "MainMenu" (0) and the loading scene (2) register here beside the drive.
}
