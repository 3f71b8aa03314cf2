#include "traffic/AIC.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

#include "cabin/Log.h"
#include "cabin/Physics.h"
#include "cabin/Random.h"
#include "cabin/Scene.h"
#include "cabin/Time.h"
#include "cabin/Transform.h"
#include "cabin/render/Material.h"
#include "cabin/ui/TextMesh.h"
#include "road/GetPath.h"
#include "road/RoadEngine.h"
#include "road/RoadGeometry.h"
#include "road/SceneContract.h"
#include "traffic/AIFrontTrigger.h"
#include "traffic/AiRightTrigger.h"
#include "traffic/TrafficSignal.h"
#include "traffic/TrafficStats.h"
#include "vehicle/PathFollover.h"

using cabin::Vec3;

namespace {
// Segments have a dozen or so nodes; reserving well past that keeps every later copy in place.
constexpr size_t kPathReserve = 64;
constexpr float kLaneChangeRate = 1.5f;  // metres per second sideways
constexpr float kHazardSeconds = 4.0f;
// The lamps go dark this long before the hazard episode ends.
constexpr float kHazardLampsOffAt = 0.5f;
}  // namespace

void AIC::OnEnable() {
  // One lane-pick routine per switch-on instead of one per recycle: starting a routine allocates, and
  // recycles happen throughout the drive.
  StopRoutine(laneRoutine_);
  laneRoutine_ = StartRoutine(seritDegis());
}

void AIC::Start() {
  Path.reserve(kPathReserve);
  if (transform().childCount() > 0) {
    cabin::SceneObject& body = transform().GetChild(0)->gameObject();
    CarChildObject = body;
    bodyCollider_ = body.GetComponent<cabin::SphereCollider>();
  }
  if (cabin::SceneObject* re = cabin::Find(ObjectName::RoadEngine)) rengine = re->GetComponent<RoadEngine>();
  if (cabin::SceneObject* player = cabin::FindWithTag(Tag::Player)) pl = player->GetComponent<PathFollover>();

  if (!rengine) cabin::Log("traffic: car '" + gameObject().name() + "' found no RoadEngine, it stays put");
  GetPath* road = (rengine && rengine->CurrentRoad) ? rengine->CurrentRoad->GetComponent<GetPath>() : nullptr;
  if (road) TakeRoad(*road);

  FindClosestPercent();
  speed = startSpeed = cabin::Random::Range(SpeedLimits[0], SpeedLimits[1]);
  percentsPerSecond = pathLength > 0.0f ? speed / pathLength : 0.0f;
  if (myRoad) OffsetCalculate(myRoad->laner);
  SpeedMtp = 1.0f;
  ++TrafficStats::trafficOn;
}

void AIC::TakeRoad(GetPath& road) {
  myRoad = road;
  Path = road.Path;
  curve_.Refresh(Path);
  pathLength = curve_.Length();
}

int AIC::LaneCount() const { return myRoad ? myRoad->laner : 0; }

void AIC::Update() {
  const float dt = cabin::Time::deltaTime();
  if (dt != 0.0f) Engine();
  HandleSegment();
  UpdateLaneOffset(dt);
  if (CarChildObject) CarChildObject->transform().SetLocalPosition(Vec3(LaneOffset, 0.0f, 0.0f));
  UpdateHazardTimer(dt);
}

void AIC::Engine() {
  if (Path.empty()) return;
  const float dt = cabin::Time::deltaTime();
  const float step = percentsPerSecond * dt;
  curve_.Refresh(Path);
  const Vec3 probe = curve_.Point(percent + step);
  // The probe step is scaled so the car covers speed * dt metres of path whatever the node spacing.
  // The probe is measured from the curve point the car stands on rather than from the car itself:
  // right after a hand-over, a recycle or the road's shift back by 500 units the car is not yet on
  // its new curve, and a distance from the car would stall it (far away) or, when the probe lands
  // next to it, blow the step up and throw it hundreds of metres down the road.
  const float m = glm::length(probe - PointAt(percent));
  if (m > 0.0f) percent += step * (speed / (m / dt)) * SpeedMtp;
  const Vec3 placed = curve_.Point(percent);
  const Vec3 ahead = curve_.Point(percent + 0.01f);
  placedAt_ = placed;
  placedPercent_ = percent;
  placedVersion_ = curve_.version();
  cabin::Transform& car = transform();
  car.SetPosition(placed);
  // A car on the scene's root stands exactly on the point it was given, so turning it towards the
  // point ahead needs no second read of its position (LookAt would read the same bits).
  if (car.parent())
    car.LookAt(ahead);
  else
    car.SetRotation(cabin::LookRotation(ahead - placed));
}

Vec3 AIC::PointAt(float t) const {
  // Where the car was placed last frame, as long as the curve and the parameter are the same bits.
  if (placedVersion_ == curve_.version() &&
      std::bit_cast<uint32_t>(t) == std::bit_cast<uint32_t>(placedPercent_))
    return placedAt_;
  return curve_.Point(t);
}

void AIC::HandleSegment() {
  const RoadEngine* road = rengine.Get();
  if (!road) return;
  const GetPath* myPath = myRoad.Get();
  const cabin::SceneObject* mine = myPath ? &myPath->gameObject() : nullptr;
  if (percent >= 1.0f && mine && mine == road->CurrentRoad.Get()) {
    const cabin::SceneObject* ahead = road->NextRoad.Get();
    GetPath* next = ahead ? ahead->GetComponent<GetPath>() : nullptr;
    if (next) {
      TakeRoad(*next);
      percent = 0.0f;
      SpeedMtp = 1.0f;
    }
  } else if (percent >= 1.0f && mine && mine == road->NextRoad.Get()) {
    SpeedMtp = 0.0f;
  } else if (!mine || mine == road->PreviousRoad.Get() || !mine->activeInHierarchy()) {
    JumpForward();
  }
}

void AIC::UpdateLaneOffset(float dt) {
  if (!changingLane) {
    LaneOffset = desiredSideOffset;
    return;
  }
  if (LaneOffset == desiredSideOffset) {
    changingLane = false;
    if (RightSignal) RightSignal->Work = false;
    BodyColliderOn(true);
  } else {
    LaneOffset = cabin::MoveTowards(LaneOffset, desiredSideOffset, kLaneChangeRate * dt);
  }
}

void AIC::UpdateHazardTimer(float dt) {
  if (hazardtimer <= 0.0f) return;
  hazardtimer -= dt;
  if (hazardtimer < kHazardLampsOffAt) {
    if (RightSignal) RightSignal->Work = false;
    if (LeftSignal) LeftSignal->Work = false;
    BodyColliderOn(true);
  }
}

void AIC::BodyColliderOn(bool on) {
  if (bodyCollider_ && bodyCollider_->enabled() != on) bodyCollider_->SetEnabled(on);
}

void AIC::FindClosestPercent() {
  const Vec3 here = transform().position();
  float best = 0.0f;
  float bestDistance = 0.0f;
  bool any = false;
  // Accumulated in single precision on purpose: the samples are 0, 0.05, ... 0.95 as the running sum
  // gives them, twenty in all.
  curve_.Refresh(Path);
  for (float t = 0.0f; t < 1.0f; t += 0.05f) {
    const float d = glm::length(curve_.Point(t) - here);
    if (!any || d < bestDistance) {
      best = t;
      bestDistance = d;
      any = true;
    }
  }
  percent = best;
}

void AIC::OffsetCalculate(int x) {
  if (x < 2 || x > 4) return;
  laneoffseter(cabin::Random::Range(0, x), x);
}

void AIC::laneoffseter(int zar, int x) {
  const bool inTable = x >= 2 && x <= 4 && zar >= 0 && zar < x;
  if (inTable) desiredSideOffset = RoadGeometry::LaneCentre(x, zar);
  currentLane = zar;
}

cabin::Routine AIC::seritDegis() {
  for (;;) {
    co_await cabin::EndOfFrame{};
    if (!lanePickPending_) continue;
    lanePickPending_ = false;
    if (myRoad) OffsetCalculate(myRoad->laner);
  }
}

void AIC::JumpForward() {
  ++TrafficStats::recycles;
  if (myPlate) WritePlate(myPlate->text);
  GetPath* next = (rengine && rengine->NextRoad) ? rengine->NextRoad->GetComponent<GetPath>() : nullptr;
  if (next) {
    TakeRoad(*next);
    percent = cabin::Random::Range(0.25f, 0.625f);
  }
  if (bodyColor && !colors.empty())
    bodyColor->SetColor(
        "_Color", colors[static_cast<size_t>(cabin::Random::Range(0, static_cast<int>(colors.size())))]);
  if (ug) ug->CLR();
  lanePickPending_ = true;
}

void AIC::WritePlate(std::string& text) {
  const int region = cabin::Random::Range(10, 80);
  const char first = static_cast<char>('A' + cabin::Random::Range(0, 26));
  const char second = static_cast<char>('A' + cabin::Random::Range(0, 26));
  const int serial = cabin::Random::Range(100, 999);
  char plate[16];
  std::snprintf(plate, sizeof plate, "%d %c%c %d", region, first, second, serial);
  text = plate;  // nine characters: fits the string's own buffer, no allocation
}

void AIC::Cekil() {
  if (changingLane || hazardtimer > 0.0f) return;
  BodyColliderOn(false);
  const int lanes = LaneCount();
  if (RoadGeometry::HasLaneRightOf(lanes, currentLane))
    ChangeLane();
  else
    Hazards();
}

void AIC::ChangeLane() {
  if (myRight && myRight->carCount != 0) {
    Hazards();
    return;
  }
  changingLane = true;
  laneoffseter(currentLane + 1, LaneCount());
  if (RightSignal) {
    RightSignal->Work = true;
    RightSignal->SetEnabled(true);
  }
  ++TrafficStats::laneChanges;
}

void AIC::Hazards() {
  hazardtimer = kHazardSeconds;
  for (TrafficSignal* lamp : {RightSignal.Get(), LeftSignal.Get()}) {
    if (!lamp) continue;
    lamp->Work = true;
    lamp->SetEnabled(true);
  }
  ++TrafficStats::hazards;
}
