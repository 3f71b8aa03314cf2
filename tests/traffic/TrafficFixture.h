#pragma once
// Fixture scenes for the traffic tests: a live window of three straight road segments along +z
// (behind, under and ahead of the player), a switched-off road session holding them, and traffic cars
// from the real pool builder placed where a test wants them.
#include <string>

#include "cabin/Engine.h"
#include "cabin/Physics.h"
#include "cabin/Scene.h"
#include "cabin/Time.h"
#include "road/GetPath.h"
#include "road/NodePath.h"
#include "road/RoadEngine.h"
#include "road/RoadGeometry.h"
#include "scenes/TrafficCarModel.h"
#include "scenes/TrafficPoolBuilder.h"
#include "traffic/AIC.h"
#include "traffic/AIFrontTrigger.h"
#include "traffic/AiLeftTrigger.h"
#include "traffic/AiRightTrigger.h"
#include "traffic/TrafficSignal.h"
#include "traffic/TrafficStats.h"
#include "vehicle/PathFollover.h"

namespace trafficfixture {

constexpr int kFramesPerSecond = 60;
constexpr float kDt = 1.0f / 60.0f;

// A straight segment: `nodes` evenly spaced nodes from local z 0 to 500, so the curve parameter is
// proportional to distance (t = z / 500).
inline GetPath& BuildSegment(const std::string& name, float z, int lanes, int nodes = 6) {
  cabin::SceneObject& segment = cabin::CreateObject(name);
  segment.transform().SetPosition(cabin::Vec3(0.0f, 0.0f, z));
  GetPath& path = segment.AddComponent<GetPath>();
  path.laner = lanes;
  for (int i = 0; i < nodes; ++i) {
    cabin::SceneObject& node = cabin::CreateObject(name + "_node" + std::to_string(i), &segment);
    const float u = static_cast<float>(i) / static_cast<float>(nodes - 1);
    node.transform().SetLocalPosition(cabin::Vec3(0.0f, 0.0f, RoadGeometry::kSegmentLength * u));
    path.Path.push_back(&node);
  }
  return path;
}

class Road {
 public:
  explicit Road(int lanes = 3, int nextLanes = -1) {
    previous = &BuildSegment("Previous", -500.0f, lanes);
    current = &BuildSegment("Current", 0.0f, lanes);
    next = &BuildSegment("Next", 500.0f, nextLanes < 0 ? lanes : nextLanes);
    spare = &BuildSegment("Spare", 1000.0f, lanes);
    cabin::SceneObject& o = cabin::CreateObject("RoadEngine");
    engine = &o.AddComponent<RoadEngine>();
    engine->SetEnabled(false);  // the tests move the window themselves
    engine->PreviousRoad = previous->gameObject();
    engine->CurrentRoad = current->gameObject();
    engine->NextRoad = next->gameObject();
  }

  // The player reached the end of the current segment: the window moves one segment on and the
  // spare segment becomes the one ahead.
  void Advance() {
    GetPath* retired = previous;
    previous = current;
    current = next;
    next = spare;
    spare = retired;
    next->transform().SetPosition(current->transform().position() + cabin::Vec3(0.0f, 0.0f, 500.0f));
    engine->PreviousRoad = previous->gameObject();
    engine->CurrentRoad = current->gameObject();
    engine->NextRoad = next->gameObject();
  }

  GetPath* previous = nullptr;
  GetPath* current = nullptr;
  GetPath* next = nullptr;
  GetPath* spare = nullptr;
  RoadEngine* engine = nullptr;
};

// A traffic car of the pool, switched on at `position` and through its set-up (one frame with the
// clock stopped, so it has not moved yet). Its speed is fixed unless the test changes it.
inline AIC& SwitchOnCar(cabin::Engine& engine, const cabin::Vec3& position,
                        TrafficCarModel::Kind kind = TrafficCarModel::Kind::Saloon, float cruise = 15.0f) {
  static int serial = 0;
  cabin::SceneObject& root = TrafficPoolBuilder::BuildCar(serial++, kind, position);
  AIC& car = *root.GetComponent<AIC>();
  car.SpeedLimits = {cruise, cruise};
  root.SetActive(true);
  const float scale = cabin::Time::timeScale();
  cabin::Time::SetTimeScale(0.0f);
  engine.RunFrames(1);
  cabin::Time::SetTimeScale(scale);
  return car;
}

// Puts a running car on a segment at parameter t, in a lane, as if it had driven there.
inline void PutOn(AIC& car, GetPath& road, float t, int lane) {
  car.myRoad = road;
  car.Path = road.Path;
  car.pathLength = NodePathLength(road.Path);
  car.percent = t;
  car.laneoffseter(lane, road.laner);
  car.LaneOffset = car.desiredSideOffset;
  PlaceOnNodePath(car.transform(), road.Path, t);
  car.transform().GetChild(0)->SetLocalPosition(cabin::Vec3(car.LaneOffset, 0.0f, 0.0f));
}

// The player's car as the sensors see it: a solid body on an object carrying the player vehicle.
// Its own per-frame motion stays off; the tests place it.
inline PathFollover& BuildPlayer(const cabin::Vec3& position) {
  cabin::SceneObject& o = cabin::CreateObject("Player");
  o.SetTag("Player");
  o.transform().SetPosition(position);
  PathFollover& player = o.AddComponent<PathFollover>();
  player.SetEnabled(false);
  o.AddComponent<cabin::Rigidbody>();
  auto& box = o.AddComponent<cabin::BoxCollider>();
  box.size = cabin::Vec3(1.8f, 1.4f, 4.4f);
  box.center = cabin::Vec3(0.0f, 0.7f, 0.0f);
  return player;
}

// "NN LL NNN": 10..79, two capital letters, 100..998, single spaces.
inline bool PlateLooksRight(const std::string& plate) {
  if (plate.size() != 9 || plate[2] != ' ' || plate[5] != ' ') return false;
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const auto letter = [](char c) { return c >= 'A' && c <= 'Z'; };
  if (!digit(plate[0]) || !digit(plate[1]) || !letter(plate[3]) || !letter(plate[4])) return false;
  if (!digit(plate[6]) || !digit(plate[7]) || !digit(plate[8])) return false;
  const int region = std::stoi(plate.substr(0, 2));
  const int serial = std::stoi(plate.substr(6, 3));
  return region >= 10 && region <= 79 && serial >= 100 && serial <= 998;
}

inline cabin::SphereCollider& BodyCollider(const AIC& car) {
  return *car.transform().GetChild(0)->gameObject().GetComponent<cabin::SphereCollider>();
}

}  // namespace trafficfixture
