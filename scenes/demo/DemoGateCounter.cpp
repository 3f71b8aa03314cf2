/*
 * Tracks entries and current occupancy from trigger callbacks, ignoring colliders whose object
 * lacks the DemoCar tag.
 */
#include "scenes/demo/DemoGateCounter.h"

#include "cabin/Physics.h"
#include "road/SceneContract.h"

void DemoGateCounter::OnTriggerEnter(cabin::Collider& other) {
  if (!other.gameObject().CompareTag(Tag::DemoCar)) return;
  ++entries_;
  ++inside_;
}

void DemoGateCounter::OnTriggerExit(cabin::Collider& other) {
  if (other.gameObject().CompareTag(Tag::DemoCar)) --inside_;
}
