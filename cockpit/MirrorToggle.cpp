/*
 * Applies one integer setting to the first child's active state, first from the stored profile and
 * later from messages.
 */
#include "cockpit/MirrorToggle.h"

#include "road/ProfileStore.h"
#include "road/SceneContract.h"

void MirrorToggle::Awake() {
  OnMessage(std::string(Message::Mirrors), [this](const cabin::MessageArg& arg) {
    // A message that carries no int is ignored.
    if (const int* x = std::get_if<int>(&arg)) Mirrors(*x);
  });
}

void MirrorToggle::Start() { Mirrors(ProfileStore::GetInt(ProfileKey::Mirror)); }

void MirrorToggle::Mirrors(int x) {
  if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(x == 1);
}
