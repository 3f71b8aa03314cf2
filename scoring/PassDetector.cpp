/*
 * Turns a traffic car's trigger contact into a payment request, a lifetime count and a shake
 * message. Start looks up both targets on the canvas and keeps them as Refs, so a contact after
 * they are gone is still counted.
 */
#include "scoring/PassDetector.h"

#include <limits>

#include "cabin/Log.h"
#include "cabin/Physics.h"
#include "cabin/Scene.h"
#include "road/ProfileStore.h"
#include "road/SceneContract.h"
#include "scoring/PointCollector.h"
#include "scoring/ScoringStats.h"
#include "traffic/CarBody.h"

void PassDetector::Start() {
  cabin::SceneObject* canvas = cabin::Find(ObjectName::Canvas);
  if (!canvas) {
    cabin::Log("PassDetector: no \"Canvas\"; passes are counted but pay nothing");
    return;
  }
  mypc = canvas->GetComponent<PointCollector>();
  mys = canvas;
}

void PassDetector::OnTriggerEnter(cabin::Collider& other) {
  if (!CarBody::TrafficCar(other)) return;
  if (PointCollector* collector = mypc.Get()) collector->EarnPoint(side);
  const int32_t passes = ProfileStore::GetInt(ProfileKey::Pass);
  // At the largest 32-bit value the count stays put instead of overflowing, and a negative stored
  // count restarts at 1.
  if (passes < std::numeric_limits<int32_t>::max())
    ProfileStore::SetInt(ProfileKey::Pass, passes < 0 ? 1 : passes + 1);
  ++ScoringStats::passes;
  if (cabin::SceneObject* shaker = mys.Get()) shaker->SendMessage(Message::ShakeOnce);
}
