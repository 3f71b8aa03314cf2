/*
 * Alternates a promotional panel between shown and hidden by a profile counter that Start flips,
 * and opens the promoted store page on request.
 */
#include "ads/tarkoreklam.h"

#include <string>

#include "ads/AdSettings.h"
#include "cabin/Log.h"
#include "cabin/SceneObject.h"
#include "cabin/services/Browser.h"
#include "cabin/services/Services.h"
#include "road/ProfileStore.h"

std::string tarkoreklam::StoreLink() { return "market://details?id=" + AdSettings::Get().promotedStoreId; }

void tarkoreklam::Start() {
  // There is no return here, so the counter below still flips after a click: 0 becomes 1 and
  // shows, 1 becomes 0 and hides.
  if (ProfileStore::GetInt(ProfileKey::clickedtarko) == 1) gameObject().SetActive(false);
  if (ProfileStore::GetInt(ProfileKey::showedtarko) == 1) {
    gameObject().SetActive(false);
    ProfileStore::SetInt(ProfileKey::showedtarko, 0);
  } else {
    ProfileStore::AddInt(ProfileKey::showedtarko, 1);
  }
}

void tarkoreklam::close() { gameObject().SetActive(false); }

void tarkoreklam::gotolink() {
  // Stored even when no identifier is set and nothing opens.
  ProfileStore::SetInt(ProfileKey::clickedtarko, 1);
  if (AdSettings::Get().promotedStoreId.empty())
    cabin::Log("ads: no promoted game store identifier set; no store page to open");
  else
    cabin::Services::browser().Open(StoreLink());
  gameObject().SetActive(false);
}
