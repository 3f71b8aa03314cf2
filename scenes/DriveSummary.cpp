#include "scenes/DriveSummary.h"

#include "cabin/Scene.h"
#include "road/ProfileStore.h"
#include "road/RoadEngine.h"
#include "tools/SummaryLine.h"
#include "vehicle/PathFollover.h"

void AddDriveSummary(SummaryLine& summary) {
  if (cabin::SceneManager::ActiveSceneName() != "PlayScene") return;
  const cabin::SceneObject* object = cabin::Find("RoadEngine");
  const RoadEngine* road = object ? object->GetComponent<RoadEngine>() : nullptr;
  summary.Add("distance_km", road ? static_cast<double>(road->mydistance) : 0.0);
  const cabin::SceneObject* player = cabin::FindWithTag("Player");
  const PathFollover* car = player ? player->GetComponent<PathFollover>() : nullptr;
  summary.Add("speed_kmh", car ? static_cast<double>(car->Speed) : 0.0);
  summary.Add("budget", ProfileStore::GetInt(ProfileKey::Budget));
  summary.Add("driven", static_cast<double>(ProfileStore::GetFloat(ProfileKey::Driven)));
  summary.Add("point_total", ProfileStore::GetInt(ProfileKey::PointTotal));
}
