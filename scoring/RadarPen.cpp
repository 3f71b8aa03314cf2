/*
 * Fines a speeding player car once per activation: OnEnable rearms the radar and hides the flash,
 * and the trigger shows the flash and passes the fine to the canvas's collector.
 */
#include "scoring/RadarPen.h"

#include "cabin/Physics.h"
#include "cabin/Scene.h"
#include "road/SceneContract.h"
#include "scoring/PointCollector.h"
#include "vehicle/PathFollover.h"

void RadarPen::OnEnable() {
  Once = false;
  if (cabin::SceneObject* flash = Flash.Get()) flash->SetActive(false);
}

void RadarPen::OnTriggerEnter(cabin::Collider& other) {
  const PathFollover* car = other.gameObject().GetComponent<PathFollover>();
  if (!car || Once || !(car->Speed > kSpeedLimit)) return;
  // The radar is spent even if no canvas or collector is found below.
  Once = true;
  if (cabin::SceneObject* flash = Flash.Get()) flash->SetActive(true);
  if (cabin::SceneObject* canvas = cabin::Find(ObjectName::Canvas))
    if (auto* collector = canvas->GetComponent<PointCollector>())
      collector->EarnPoint(PointCollector::kRadarFine);
}
