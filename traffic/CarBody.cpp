/*
 * Sorts colliders by what they carry: traffic cars and counted bodies are judged by the root of
 * their hierarchy, the player and accident zones by the collider's own object.
 */
#include "traffic/CarBody.h"

#include "cabin/Physics.h"
#include "road/SceneContract.h"
#include "traffic/AIC.h"
#include "vehicle/PathFollover.h"

namespace {
cabin::SceneObject& RootOf(const cabin::Collider& c) { return c.transform().root().gameObject(); }
}  // namespace

AIC* CarBody::TrafficCar(const cabin::Collider& c) {
  if (c.isTrigger || !c.transform().parent()) return nullptr;
  return RootOf(c).GetComponent<AIC>();
}

bool CarBody::IsPlayer(const cabin::Collider& c) {
  return c.gameObject().GetComponent<PathFollover>() != nullptr;
}

bool CarBody::IsCountedBody(const cabin::Collider& c) {
  // A car's sensors share its root, so without this test they would be counted as bodies.
  if (c.isTrigger) return false;
  const cabin::SceneObject& root = RootOf(c);
  return root.GetComponent<AIC>() || root.GetComponent<PathFollover>();
}

bool CarBody::IsAccidentZone(const cabin::Collider& c) {
  return c.gameObject().CompareTag(Tag::AccidentZone);
}
