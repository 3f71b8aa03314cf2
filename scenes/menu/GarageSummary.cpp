/*
 * Adds the garage's figures to the summary line; the shown car comes from the live MenuEngine when
 * its canvas is found, and from the stored profile otherwise.
 */
#include "scenes/menu/GarageSummary.h"

#include "cabin/Scene.h"
#include "menu/MenuEngine.h"
#include "road/ProfileStore.h"
#include "road/SceneContract.h"
#include "scenes/cars/CarTable.h"
#include "tools/SummaryLine.h"

void AddGarageSummary(SummaryLine& summary) {
  int owned = 0;
  // A car counts as owned when its key exists in the profile; the value stored under that key is
  // not read.
  for (int i = 0; i < static_cast<int>(GarageCars().cars.size()); ++i)
    owned += ProfileStore::HasKey(ProfileStore::CarKey(i));
  summary.Add("cars_owned", owned);
  const cabin::SceneObject* canvas = cabin::Find(ObjectName::MainCanvas);
  const MenuEngine* garage = canvas ? canvas->GetComponent<MenuEngine>() : nullptr;
  summary.Add("shown_car", garage ? garage->currentCar : ProfileStore::GetInt(ProfileKey::CurrentCar));
  summary.Add("budget", ProfileStore::GetInt(ProfileKey::Budget));
  summary.Add("diamonds", ProfileStore::GetInt(ProfileKey::Dias));
}
