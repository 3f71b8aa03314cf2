#include "radio/RadioSetter.h"

#include "cabin/Scene.h"
#include "radio/HudnRadio.h"
#include "road/ProfileStore.h"
#include "road/SceneContract.h"

void RadioSetter::Start() {
  // Destruction waits for the end of the frame, so the other children keep their indices meanwhile.
  for (int i = transform().childCount() - 1; i >= 0; --i)
    if (!ProfileStore::HasKey(ProfileStore::RadioKey(i)))
      cabin::Destroy(transform().GetChild(i)->gameObject());
  if (cabin::SceneObject* car = cabin::FindWithTag(Tag::Player))
    if (HudnRadio* radio = car->GetComponent<HudnRadio>()) radio->RadioParent = &gameObject();
}
