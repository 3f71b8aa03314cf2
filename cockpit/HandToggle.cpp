/*
 * Applies one integer setting to the first child's active state, from the stored profile and from
 * messages alike.
 */
#include "cockpit/HandToggle.h"

#include "road/ProfileStore.h"
#include "road/SceneContract.h"

void HandToggle::Awake() {
  OnMessage(std::string(Message::Hands), [this](const cabin::MessageArg& arg) {
    // A message that carries no int is ignored.
    if (const int* x = std::get_if<int>(&arg)) Hands(*x);
  });
}

void HandToggle::Start() { Hands(ProfileStore::GetInt(ProfileKey::Hands)); }

void HandToggle::Hands(int x) {
  if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(x == 1);
}
