#include "scenes/GameScenes.h"

#include "cabin/Scene.h"
#include "scenes/PlayScene.h"

void RegisterGameScenes() {
  cabin::SceneManager::Register("PlayScene", kPlaySceneIndex, BuildPlayScene);
  // "MainMenu" (0) and the loading scene (2) register here beside the drive.
}
