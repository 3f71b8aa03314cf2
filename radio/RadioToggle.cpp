/*
 * Rewrites the row's key whenever the check box changes. RadioPicker and RadioSetter test only
 * whether the key exists, so a stored 0 would still count as chosen.
 */
#include "radio/RadioToggle.h"

#include "cabin/ui/Toggle.h"
#include "road/ProfileStore.h"

void RadioToggle::Awake() {
  if (cabin::Toggle* box = iam.Get()) box->onValueChanged.AddListener([this](bool) { RadioToggler(); });
}

void RadioToggle::RadioToggler() {
  const cabin::Toggle* box = iam.Get();
  if (!box) return;
  const std::string key = ProfileStore::RadioKey(radioNo);
  if (box->isOn())
    ProfileStore::SetInt(key, 1);
  else
    ProfileStore::DeleteKey(key);
}
