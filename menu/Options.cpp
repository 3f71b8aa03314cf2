#include "menu/Options.h"

#include "ads/ADManager.h"
#include "ads/BannerAd.h"
#include "cabin/Scene.h"
#include "cabin/render/Bloom.h"
#include "cabin/render/Camera.h"
#include "cockpit/RadioHudControls.h"
#include "menu/PickColor.h"
#include "menu/StoredOptions.h"
#include "radio/HudnRadio.h"
#include "radio/StationSet.h"
#include "road/GameQuality.h"
#include "road/GameTexts.h"
#include "road/ProfileStore.h"
#include "road/RoadMateriaer.h"
#include "road/SceneContract.h"
#include "road/SwitchHolds.h"
#include "vehicle/MobileInputs.h"
#include "vehicle/PathFollover.h"

void Options::Start() {
  PickController(StoredOptions::Steering());
  PickQuality(StoredOptions::Qual());
  if (Sensitivity) Sensitivity->SetValueWithoutNotify(StoredOptions::Sens());
  ToggleHands(0);
  ToggleMirrors(0);
  ToggleMute(0);
  if (Bloom) Bloom->SetIsOnWithoutNotify(StoredOptions::Bloom() == 1);
  Mark(Languages, GameTexts::language());
}

bool Options::InDrive() const { return cabin::SceneManager::ActiveSceneName() != SceneName::MainMenu; }

void Options::PickController(int i) {
  ADManager::Instance().ShowYS();
  ProfileStore::SetInt(ProfileKey::Steering, i);
  Mark(Controllers, i);
  if (!InDrive()) return;
  if (auto* inputs = transform().root().gameObject().GetComponent<MobileInputs>()) inputs->ChangeSteer(i);
}

void Options::PickQuality(int q) {
  ADManager::Instance().ShowYS();
  if (cabin::SceneObject* canvas = cabin::Find(ObjectName::Canvas))
    if (auto* roads = canvas->GetComponent<RoadMateriaer>()) q != 0 ? roads->setHigh() : roads->setLow();
  GameQuality::Choose(q);
  Mark(Qualities, q);
  if (cabin::SceneManager::ActiveSceneName() != SceneName::PlayScene) return;
  if (auto* hud = transform().root().gameObject().GetComponent<RadioHudControls>()) hud->QualitySey();
  if (cabin::SceneObject* car = cabin::FindWithTag(Tag::Player))
    if (auto* follower = car->GetComponent<PathFollover>()) follower->qual = q;
}

void Options::ToggleHands(int x) {
  ADManager::Instance().ShowYS();
  if (x == 1) ProfileStore::SetInt(ProfileKey::Hands, Flipped(StoredOptions::Hands()));
  const int value = StoredOptions::Hands();
  Mark(Hands, value == 1);
  if (!InDrive()) return;
  if (cabin::SceneObject* hands = cabin::FindWithTag(Tag::Hands)) hands->SendMessage(Message::Hands, value);
}

void Options::ToggleMirrors(int x) {
  ADManager::Instance().ShowYS();
  if (x == 1) ProfileStore::SetInt(ProfileKey::Mirror, Flipped(StoredOptions::Mirror()));
  const int value = StoredOptions::Mirror();
  Mark(Mirrors, value == 1);
  if (!InDrive()) return;
  if (cabin::SceneObject* mirrors = cabin::FindWithTag(Tag::Mirrors))
    mirrors->SendMessage(Message::Mirrors, value);
}

void Options::ToggleMute(int x) {
  ADManager::Instance().ShowYS();
  if (x == 1) ProfileStore::SetInt(ProfileKey::Mute, Flipped(StoredOptions::Mute()));
  const bool muted = StoredOptions::Mute() == 1;
  Mark(Mute, muted);
  // The mute is a hold of its own on the audio pause: in the drive the pause screen's hold keeps the
  // sound paused until the game resumes, while the garage, holding nothing else, is heard at once.
  SwitchHolds::ApplyMute();
}

void Options::Bloomer() {
  ADManager::Instance().ShowYS();
  const int on = Bloom && Bloom->isOn() ? 1 : 0;
  ProfileStore::SetInt(ProfileKey::Bloom, on);
  if (cabin::Camera* camera = cabin::Camera::main())
    if (auto* bloom = camera->GetComponent<cabin::Bloom>()) bloom->SetEnabled(on == 1);
}

void Options::SensDepolizer() {
  ADManager::Instance().ShowYS();
  if (!Sensitivity) return;
  const float value = Sensitivity->value();
  ProfileStore::SetFloat(ProfileKey::Sens, value);
  if (!InDrive()) return;
  if (auto* inputs = transform().root().gameObject().GetComponent<MobileInputs>())
    inputs->sensitivity = value;
}

void Options::ToggleRAdioStations() {
  ADManager::Instance().ShowYS();
  if (!RadioStations) return;
  if (RadioStations->activeSelf())
    HideStations();
  else
    ShowStations();
}

void Options::HideStations() {
  RadioStations->SetActive(false);
  transform().SetLocalPosition(cabin::Vec3(0.0f));
  if (Sheet) Sheet->SetActive(true);
  if (InDrive()) RebuildCarStations();
}

// The car takes the new choice of stations: the radio goes off (it would lose its station anyway),
// the set in use goes, and a fresh copy of the template prunes itself to the choice.
void Options::RebuildCarStations() {
  cabin::SceneObject* car = cabin::FindWithTag(Tag::Player);
  if (auto* radio = car ? car->GetComponent<HudnRadio>() : nullptr; radio && radio->RadioOpen)
    car->SendMessage(Message::Radio);
  if (cabin::SceneObject* inUse = cabin::FindWithTag(Tag::Radios)) cabin::Destroy(*inUse);
  // The list's template was made from the station-set prefab; a fresh copy comes from it too.
  cabin::SceneObject& fresh = cabin::Instantiate(StationSet::Default());
  fresh.transform().SetPositionAndRotation(cabin::Vec3(0.0f), cabin::Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void Options::ShowStations() {
  // In the drive the list covers the pause menu, so the pause menu's banner goes.
  if (cabin::SceneManager::ActiveSceneName() != SceneName::MainMenu)
    if (cabin::SceneObject* holder = cabin::Find(ObjectName::AdObj))
      if (auto* banner = holder->GetComponent<BannerAd>(); banner && banner->HasAd) {
        banner->DestroyBanner();
        banner->HasAd = false;
      }
  RadioStations->SetActive(true);
  transform().SetLocalPosition(kAsideForStations);
  // The canvas draws flat, so a move along z alone would not take the panel out of sight.
  if (Sheet) Sheet->SetActive(false);
}

void Options::PickLanguage(int language) {
  ADManager::Instance().ShowYS();
  GameTexts::SetLanguage(language);
  Mark(Languages, GameTexts::language());
}

void Options::Mark(const std::vector<cabin::Ref<PickColor>>& markers, int chosen) {
  for (size_t k = 0; k < markers.size(); ++k) Mark(markers[k], static_cast<int>(k) == chosen);
}

void Options::Mark(const cabin::Ref<PickColor>& marker, bool on) {
  if (!marker) return;
  marker->active = on;
  marker->SetEnabled(true);
}
