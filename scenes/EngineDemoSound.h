#pragma once
// The EngineDemo's sound: a looping engine tone whose pitch follows a sine.
namespace cabin {
class SceneObject;
}

// Builds the sound object under root.
void AddEngineDemoSound(cabin::SceneObject& root);
