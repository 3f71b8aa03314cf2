/*
 * Works out which start buttons are unlocked, sets those up over several frames and then picks the
 * furthest one. A pick is written to the profile first, then shown by moving the highlight and
 * changing the picture.
 */
#include "menu/CityPanel.h"

#include <string>

#include "cabin/SceneObject.h"
#include "cabin/ui/RawImage.h"
#include "menu/LevelButton.h"
#include "menu/PickColor.h"
#include "road/ProfileStore.h"

void CityPanel::Start() {
  // A stored 0 unlocks buttons 0 and 1; a profile without the key unlocks the origin alone.
  LastFinished =
      ProfileStore::HasKey(ProfileKey::LastFinished) ? ProfileStore::GetInt(ProfileKey::LastFinished) + 1 : 0;
  StartRoutine(BuildButtons());
}

cabin::Routine CityPanel::BuildButtons() {
  for (size_t i = 0; i < CityUIs.size(); ++i) {
    const int index = static_cast<int>(i);
    if (PickColor* button = CityUIs[i].Get(); button && index <= LastFinished) {
      button->gameObject().SetName(std::to_string(index));
      button->active = true;
      button->SetEnabled(true);
      LevelButton& level = button->gameObject().AddComponent<LevelButton>();
      level.prt = this;
      level.no = index;
    }
    // The wait stands outside the unlock test, so locked and empty slots take a frame too.
    co_await cabin::EndOfFrame{};
  }
  // This also stores the furthest city as the start, replacing an earlier choice.
  CityPicker(LastFinished);
  ready_ = true;
}

void CityPanel::CityPicker(int x) {
  if (x < 0) return;
  ProfileStore::SetInt(ProfileKey::CityStart, x);
  const size_t i = static_cast<size_t>(x);
  // A stored city beyond the buttons there are (a longer route in an older profile) keeps the
  // choice but has no button or picture to show it on.
  if (i < CityUIs.size())
    if (PickColor* button = CityUIs[i].Get())
      if (cabin::SceneObject* mark = VurguArac.Get()) {
        mark->transform().SetPosition(button->transform().position());
        mark->transform().SetRotation(button->transform().rotation());
      }
  if (i < Cities.size())
    if (cabin::RawImage* picture = CityImg.Get()) picture->texture = Cities[i];
}
