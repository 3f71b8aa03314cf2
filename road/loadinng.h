#pragma once
// The loading scene's loader, on its root object. It loads the scene named under "LName" in the
// background while a needle sweeps a gauge (270 degrees from empty to full), and lets the loaded scene
// take over as soon as the engine has it ready. It stays disabled until the interstitial gate in front
// of it lets it run; its start step runs when it is first enabled.
//
// "LName" naming no scene (empty after the profile was erased, or misspelt) would leave the player on
// this screen for good, so the loader then loads the garage and says so in the log.
#include <string>

#include "cabin/Component.h"
#include "cabin/Ref.h"
#include "cabin/Routine.h"
#include "cabin/SceneObject.h"

namespace cabin {
class AsyncLoad;
}

class loadinng : public cabin::Component {
 public:
  cabin::Ref<cabin::SceneObject> Needle;  // turned about its z axis
  float progress = 0.0f;                  // 0 .. 1

  // The needle's angle in degrees for a progress reported by the engine (which holds at 0.9 until the
  // loaded scene may take over).
  static float NeedleAngle(float engineProgress);
  // The scene to load for a stored "LName": itself when it names a registered scene, else "MainMenu".
  static std::string SceneToLoad(const std::string& stored);

  void Start() override;

 private:
  cabin::Routine LoadRoutine(std::string scene);
};
