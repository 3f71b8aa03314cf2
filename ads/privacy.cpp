/*
 * Shows a consent panel until agreement is stored, and opens the policy page without changing that
 * state.
 */
#include "ads/privacy.h"

#include "ads/AdSettings.h"
#include "cabin/Log.h"
#include "cabin/SceneObject.h"
#include "cabin/services/Browser.h"
#include "cabin/services/Services.h"
#include "road/ProfileStore.h"

void privacy::Start() {
  // Only the key's presence counts, not its value, so storing 0 would hide the panel too.
  if (ProfileStore::HasKey(ProfileKey::priv)) gameObject().SetActive(false);
}

void privacy::openPrivacy() {
  const std::string& page = AdSettings::Get().privacyPolicyUrl;
  if (page.empty()) {
    cabin::Log("ads: no privacy-policy address set; nothing to open");
    return;
  }
  cabin::Services::browser().Open(page);
}

void privacy::Confirm() {
  ProfileStore::SetInt(ProfileKey::priv, 1);
  gameObject().SetActive(false);
}
