/*
 * Looks up the road engine by object name and the player's car by tag, then adds their live
 * figures and three values from the profile store.
 */
#include "scenes/DriveSummary.h"

#include "cabin/Scene.h"
#include "road/ProfileStore.h"
#include "road/RoadEngine.h"
#include "road/SceneContract.h"
#include "tools/SummaryLine.h"
#include "vehicle/PathFollover.h"

void AddDriveSummary(SummaryLine& summary) {
  if (cabin::SceneManager::ActiveSceneName() != SceneName::PlayScene) return;
  const cabin::SceneObject* object = cabin::Find(ObjectName::RoadEngine);
  const RoadEngine* road = object ? object->GetComponent<RoadEngine>() : nullptr;
  // A missing object or component gives 0 rather than leaving the key out, so the line has the
  // same keys in every drive.
  summary.Add("distance_km", road ? static_cast<double>(road->mydistance) : 0.0);
  const cabin::SceneObject* player = cabin::FindWithTag(Tag::Player);
  const PathFollover* car = player ? player->GetComponent<PathFollover>() : nullptr;
  summary.Add("speed_kmh", car ? static_cast<double>(car->Speed) : 0.0);
  summary.Add("budget", ProfileStore::GetInt(ProfileKey::Budget));
  summary.Add("driven", static_cast<double>(ProfileStore::GetFloat(ProfileKey::Driven)));
  summary.Add("point_total", ProfileStore::GetInt(ProfileKey::PointTotal));
}
