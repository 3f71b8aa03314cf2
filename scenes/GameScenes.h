#pragma once
// Registers every scene of the game with the scene manager under its name and build index:
// "MainMenu" 0, "PlayScene" 1, the loading scene 2. main() calls it once before loading the first scene.
void RegisterGameScenes();
