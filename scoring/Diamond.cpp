#include "scoring/Diamond.h"

#include <limits>

#include "cabin/Physics.h"
#include "cabin/Scene.h"
#include "road/ProfileStore.h"
#include "road/SceneContract.h"
#include "scoring/ScoringStats.h"

void Diamond::OnTriggerEnter(cabin::Collider& other) {
  if (!other.gameObject().CompareTag(Tag::Player)) return;
  // Switched off by an earlier contact of this same step: one diamond is one pick-up.
  if (!gameObject().activeSelf()) return;
  const int32_t dias = ProfileStore::GetInt(ProfileKey::Dias);
  if (dias < std::numeric_limits<int32_t>::max())
    ProfileStore::SetInt(ProfileKey::Dias, dias < 0 ? 1 : dias + 1);
  ++ScoringStats::diamondsPicked;
  if (cabin::SceneObject* canvas = cabin::Find(ObjectName::Canvas)) canvas->SendMessage(Message::DiamondShow);
  gameObject().SetActive(false);
}
