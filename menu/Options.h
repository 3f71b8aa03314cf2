#pragma once
// The options panel, the same component in the garage and in the drive's pause screen: steering mode,
// graphics quality, bloom, sensitivity, hands, mirrors, mute, the radio station list and the language.
// Every choice is stored at once and, where the running scene shows it, applied at once. The first
// time the panel is shown it re-applies what is stored. Every operation tells the ad bridge first.
#include <vector>

#include "cabin/Component.h"
#include "cabin/Math.h"
#include "cabin/Ref.h"
#include "cabin/SceneObject.h"
#include "cabin/ui/Slider.h"
#include "cabin/ui/Toggle.h"

class PickColor;

class Options : public cabin::Component {
 public:
  std::vector<cabin::Ref<PickColor>> Controllers;  // one per steering mode, index = "Steering"
  cabin::Ref<cabin::Slider> Sensitivity;
  cabin::Ref<PickColor> Hands, Mirrors, Mute;
  std::vector<cabin::Ref<PickColor>> Qualities;  // one per tier, index = "Qual"
  cabin::Ref<cabin::SceneObject> RadioStations;  // the station list shown inside the panel
  cabin::Ref<cabin::Toggle> Bloom;               // may be absent
  std::vector<cabin::Ref<PickColor>> Languages;  // one per language of the text table
  cabin::Ref<cabin::SceneObject> Sheet;          // what the panel shows; hidden while the list is up

  // Where the panel's object stands while the station list covers it (out of the way), and otherwise.
  static constexpr cabin::Vec3 kAsideForStations{0.0f, 0.0f, 9000.0f};

  void Start() override;

  void PickController(int i);
  void PickQuality(int q);
  // x = 1 flips the setting; any other value only shows and applies what is stored.
  void ToggleHands(int x);
  void ToggleMirrors(int x);
  void ToggleMute(int x);
  void Bloomer();
  void SensDepolizer();
  void ToggleRAdioStations();
  // The language of every text the player reads (0 Chinese, 1 English, 2 Turkish).
  void PickLanguage(int language);

 private:
  bool InDrive() const;
  static void Mark(const std::vector<cabin::Ref<PickColor>>& markers, int chosen);
  static void Mark(const cabin::Ref<PickColor>& marker, bool on);
  static int Flipped(int stored) { return stored == 1 ? 0 : 1; }
  void HideStations();
  void ShowStations();
  void RebuildCarStations();
};
