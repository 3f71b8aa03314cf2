#include "tools/AutopilotDriver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cabin/Physics.h"
#include "cabin/Scene.h"
#include "cabin/Time.h"
#include "cabin/ui/Button.h"
#include "cockpit/RadioHudControls.h"
#include "road/GetPath.h"
#include "road/NodePath.h"
#include "road/RoadEngine.h"
#include "road/RoadGeometry.h"
#include "road/SceneContract.h"
#include "vehicle/MobileInputs.h"
#include "vehicle/PathFollover.h"

namespace {

long long presses = 0;

constexpr float kCarHalfWidth = 1.0f;
constexpr float kTrafficHalfWidth = 1.0f;
constexpr float kEdgeMargin = 1.0f;                // kept between a lane centre and the scrape limit
constexpr float kNearEnd = 0.7f;                   // from here on only lanes the next segment has too
constexpr float kLatGain = 1.2f;                   // wanted sideways speed per metre off the lane centre
constexpr float kMaxLatSpeed = 4.5f;               // m/s, a brisk lane change
constexpr float kCruiseHigh = 125.0f / 3.6f;       // gas off above this speed (m/s) ...
constexpr float kCruiseLow = 115.0f / 3.6f;        // ... and on again below this one
constexpr float kCruiseEngageLow = 118.0f / 3.6f;  // cruise control goes on above this speed
constexpr float kCruiseCooldown = 4.0f;            // s between switching cruise control off and on
constexpr float kCruiseOffFloor = 10.0f;           // the car's MinSpeed while cruise control is off
constexpr float kBrakeDecel = 5.5f;  // m/s^2 the brake is counted on for (it gives a little more)
constexpr float kSteerBand = 0.1f;
constexpr float kMinArrowHold = 0.1f;  // s: a tap shorter than a finger can make is no press
constexpr float kMinPedalHold = 0.15f;
constexpr float kLaneCooldown = 1.2f;
constexpr float kFlashCooldown = 1.0f;
constexpr float kJumpMetres = 8.0f;  // a car that moved more in one frame was recycled
constexpr float kMinSpeedMs = 10.0f / 3.6f;
constexpr float kCrashScreenLook = 1.0f;  // real seconds on the crash screen before choosing

int LaneCount(int lanes) { return lanes >= 2 && lanes <= 4 ? lanes : 2; }

cabin::Vec3 Flat(cabin::Vec3 v) { return {v.x, 0.0f, v.z}; }

// Parameter of the point of a path nearest to p: coarse samples, then a finer look around the best.
float NearestOnPath(const NodeCurve& path, const cabin::Vec3& p, float step = 0.05f) {
  float best = 0.0f, bestD = std::numeric_limits<float>::max();
  for (float t = 0.0f; t <= 1.0f; t += step) {
    const float d = glm::length(Flat(path.Point(t) - p));
    if (d < bestD) bestD = d, best = t;
  }
  const float lo = std::max(0.0f, best - step), hi = best + step;
  for (float t = lo; t <= hi; t += step * 0.05f) {
    const float d = glm::length(Flat(path.Point(t) - p));
    if (d < bestD) bestD = d, best = t;
  }
  return best;
}

float LateralOn(const NodeCurve& path, float t, const cabin::Vec3& p) {
  const cabin::Vec3 c = path.Point(t);
  cabin::Vec3 dir = Flat(path.Point(t + 0.002f) - c);
  if (glm::length(dir) < 1e-6f) return 0.0f;
  dir = glm::normalize(dir);
  const cabin::Vec3 right(dir.z, 0.0f, -dir.x);
  return glm::dot(p - c, right);
}

}  // namespace

long long AutopilotDriver::TotalPresses() { return presses; }

void AutopilotDriver::Start() {
  inputs_ = GetComponent<MobileInputs>();
  hud_ = GetComponent<RadioHudControls>();
  if (cabin::SceneObject* o = cabin::Find(ObjectName::RoadEngine)) road_ = o->GetComponent<RoadEngine>();
  obstacles_.reserve(64);
  if (road_) tracks_.assign(road_->TrafficCars.size(), Track{});
}

void AutopilotDriver::SeeTraffic(const RoadEngine& road, const RoadFrame& frame, float dt) {
  if (tracks_.size() != road.TrafficCars.size()) tracks_.assign(road.TrafficCars.size(), Track{});
  // Distances ahead are measured from the car itself: the centre-line point beside it moves in
  // steps, which would read as a jittering closing speed.
  const cabin::Vec3 me = frame.car;
  for (size_t i = 0; i < road.TrafficCars.size(); ++i) {
    Track& track = tracks_[i];
    cabin::SceneObject* car = road.TrafficCars[i].Get();
    if (!car || !car->activeInHierarchy()) {
      track.seen = false;
      continue;
    }
    // The body, the car's first child, sits in its lane beside the car's point on the path.
    const cabin::Transform* body =
        car->transform().childCount() > 0 ? car->transform().GetChild(0) : &car->transform();
    const cabin::Vec3 at = body->position();
    const float along = glm::dot(at - me, frame.forward);
    const float lat =
        body != &car->transform() ? body->localPosition().x : glm::dot(at - frame.origin, frame.right);
    if (track.seen && std::fabs(along - track.along) < kJumpMetres && dt > 0.0f)
      track.closing = cabin::Lerp(track.closing, (track.along - along) / dt, 0.25f);
    else
      track.closing = 0.0f;
    track.along = along;
    track.seen = true;
    Obstacle o;
    o.along = along - 2.4f;  // its tail, seen from the car's nose
    o.lat = lat;
    o.halfWidth = kTrafficHalfWidth;
    o.closing = track.closing;
    o.traffic = true;
    obstacles_.push_back(o);
  }
}

void AutopilotDriver::SeeAccidents(const RoadFrame& frame, float speed) {
  for (const AccidentZones::Zone& zone : zones_.Active()) {
    const cabin::Collider* box = zone.box;
    if (!box || !box->enabled()) continue;
    cabin::Vec3 lo, hi;
    box->WorldBounds(lo, hi);
    const cabin::Vec3 centre = (lo + hi) * 0.5f;
    const cabin::Vec3 half = (hi - lo) * 0.5f;
    const float along = glm::dot(centre - frame.car, frame.forward);
    if (along < -30.0f || along > 250.0f) continue;
    const float halfLength = std::fabs(half.x * frame.forward.x) + std::fabs(half.z * frame.forward.z);
    Obstacle o;
    o.along = along - halfLength;
    o.halfWidth = std::fabs(half.x * frame.right.x) + std::fabs(half.z * frame.right.z);
    if (const GetPath* segment = zone.segment) {
      segmentCurve_.Refresh(segment->Path);
      o.lat = LateralOn(segmentCurve_, NearestOnPath(segmentCurve_, centre), centre);
    } else {
      o.lat = glm::dot(centre - frame.origin, frame.right);
    }
    o.closing = speed;
    obstacles_.push_back(o);
  }
}

bool AutopilotDriver::LaneAllowed(float centre, int lanes, int nextLanes, bool nearEnd) const {
  if (std::fabs(centre) > RoadGeometry::RoadLimit(lanes) - kEdgeMargin) return false;
  return !nearEnd || std::fabs(centre) <= RoadGeometry::RoadLimit(nextLanes) - kEdgeMargin;
}

int AutopilotDriver::NearestAllowedLane(float lat, int lanes, int nextLanes, bool nearEnd) const {
  int best = -1;
  float bestD = std::numeric_limits<float>::max();
  for (int lane = 0; lane < lanes; ++lane) {
    const float c = RoadGeometry::LaneCentre(lanes, lane);
    if (!LaneAllowed(c, lanes, nextLanes, nearEnd)) continue;
    if (std::fabs(c - lat) < bestD) bestD = std::fabs(c - lat), best = lane;
  }
  if (best >= 0) return best;
  // No lane fits both segments: the one nearest the middle scrapes least.
  for (int lane = 0; lane < lanes; ++lane)
    if (best < 0 ||
        std::fabs(RoadGeometry::LaneCentre(lanes, lane)) < std::fabs(RoadGeometry::LaneCentre(lanes, best)))
      best = lane;
  return best;
}

const AutopilotDriver::Obstacle* AutopilotDriver::Blocker(float lat, float targetLat, float lookahead) const {
  const Obstacle* nearest = nullptr;
  for (const Obstacle& o : obstacles_) {
    if (o.along < -1.0f || o.along > lookahead) continue;
    const float reach = o.halfWidth + kCarHalfWidth + 0.3f;
    const bool inMyWay = std::fabs(o.lat - targetLat) < reach || std::fabs(o.lat - lat) < reach;
    if (inMyWay && (!nearest || o.along < nearest->along)) nearest = &o;
  }
  return nearest;
}

bool AutopilotDriver::CanReach(float centre, float lat) const {
  const float moveTime = std::fabs(centre - lat) / kMaxLatSpeed + 0.5f;
  const float lo = std::min(lat, centre), hi = std::max(lat, centre);
  for (const Obstacle& o : obstacles_) {
    const float reach = o.halfWidth + kCarHalfWidth + 0.5f;
    if (o.lat + reach <= lo || o.lat - reach >= hi) continue;  // not across the way
    if (std::fabs(o.lat - centre) < reach) {
      // In the lane itself: beside the car, or close enough behind to run into it as it pulls in.
      const float behind = o.traffic && o.closing < -2.0f ? -30.0f : -10.0f;
      if (o.along > behind && o.along < 12.0f) return false;
    }
    if (o.along < -6.0f) continue;
    // Across the way: only if it will still be ahead once the car has moved over.
    if (o.along < 4.0f || (o.closing > 0.1f && o.along / o.closing < moveTime)) return false;
  }
  return true;
}

float AutopilotDriver::RoomAhead(float centre) const {
  float room = std::numeric_limits<float>::infinity();
  for (const Obstacle& o : obstacles_)
    if (o.along > 0.0f && std::fabs(o.lat - centre) < o.halfWidth + kCarHalfWidth + 0.5f)
      room = std::min(room, o.along);
  return room;
}

// The lane with the most room ahead (more than mustBeat) that the car can reach from lat; -1 if none.
int AutopilotDriver::ReachableLane(int lanes, int nextLanes, bool nearEnd, float lat, float mustBeat) const {
  int best = -1;
  float bestRoom = 0.0f, bestMove = 0.0f;
  for (int lane = 0; lane < lanes; ++lane) {
    if (lane == targetLane_) continue;
    const float centre = RoadGeometry::LaneCentre(lanes, lane);
    if (!LaneAllowed(centre, lanes, nextLanes, nearEnd) || !CanReach(centre, lat)) continue;
    const float room = RoomAhead(centre);
    if (room <= mustBeat) continue;
    const float move = std::fabs(centre - lat);
    // More room wins; between lanes free as far as it can see, the nearer one is the calmer move.
    if (best < 0 || room > bestRoom || (room == bestRoom && move < bestMove)) {
      best = lane;
      bestRoom = room;
      bestMove = move;
    }
  }
  return best;
}

void AutopilotDriver::ChooseLane(const PathFollover& car, const RoadEngine& road, float lat, float speed,
                                 float dt) {
  const int lanes = LaneCount(car.laner);
  int nextLanes = lanes;
  if (cabin::SceneObject* next = road.NextRoad.Get())
    if (const auto* path = next->GetComponent<GetPath>()) nextLanes = LaneCount(path->laner);
  const bool nearEnd = car.percent > kNearEnd;
  laneCooldown_ = std::max(0.0f, laneCooldown_ - dt);
  flashCooldown_ = std::max(0.0f, flashCooldown_ - dt);

  if (lanesOfTarget_ != lanes || targetLane_ < 0 || targetLane_ >= lanes) {
    // A new segment: the lane nearest to where the car is (lanes differ from segment to segment).
    targetLane_ = NearestAllowedLane(lat, lanes, lanes, false);
    lanesOfTarget_ = lanes;
  }
  waitingForGap_ = false;
  if (!LaneAllowed(RoadGeometry::LaneCentre(lanes, targetLane_), lanes, nextLanes, nearEnd)) {
    // This lane ends with the segment: move over as soon as the way is clear.
    const int lane = ReachableLane(lanes, nextLanes, nearEnd, lat, -1.0f);
    if (lane >= 0) {
      targetLane_ = lane;
      laneCooldown_ = kLaneCooldown;
    } else {
      waitingForGap_ = true;
    }
    return;
  }

  const float targetLat = RoadGeometry::LaneCentre(lanes, targetLane_);
  const float lookahead = std::max(60.0f, speed * 5.0f);
  const Obstacle* blocker = Blocker(lat, targetLat, lookahead);
  if (!blocker || (blocker->traffic && blocker->closing < 0.5f && blocker->along > 15.0f)) return;

  if (laneCooldown_ <= 0.0f) {
    const int lane = ReachableLane(lanes, nextLanes, nearEnd, lat, blocker->along + 15.0f);
    if (lane >= 0) {
      targetLane_ = lane;
      laneCooldown_ = kLaneCooldown;
      return;
    }
  }
  // Nowhere to go: ask the car ahead to make way.
  if (blocker->traffic && blocker->along < 80.0f && flashCooldown_ <= 0.0f && inputs_) {
    inputs_->SellektorAc();
    flashCooldown_ = kFlashCooldown;
  }
}

void AutopilotDriver::Steer(MobileInputs& in, const PathFollover& car, float lat, float speed, float dt) {
  steerHeldFor_ += dt;
  if (car.SteerCover) {  // the scrape recovery steers; the arrows do nothing now
    SetLeft(in, false);
    SetRight(in, false);
    return;
  }
  const float targetLat = RoadGeometry::LaneCentre(lanesOfTarget_, targetLane_);
  const float wantedLatSpeed = std::clamp(kLatGain * (targetLat - lat), -kMaxLatSpeed, kMaxLatSpeed);
  const float wanted = std::clamp(wantedLatSpeed * 4.5f / std::max(speed, kMinSpeedMs), -1.0f, 1.0f);
  const float steer = car.steerInput;
  // Letting go of both arrows brings the wheel back towards straight, so only a push away from
  // zero needs a held arrow.
  int want = 0;
  if (wanted > steer + kSteerBand)
    want = wanted > 0.02f ? 1 : 0;
  else if (wanted < steer - kSteerBand)
    want = wanted < -0.02f ? -1 : 0;
  else
    want = right_ ? (wanted > 0.02f ? 1 : 0) : (left_ ? (wanted < -0.02f ? -1 : 0) : 0);
  const int held = right_ ? 1 : (left_ ? -1 : 0);
  if (want == held || steerHeldFor_ < kMinArrowHold) return;
  SetLeft(in, want < 0);
  SetRight(in, want > 0);
  steerHeldFor_ = 0.0f;
}

void AutopilotDriver::Pedals(MobileInputs& in, float lat, float speed, float dt) {
  pedalHeldFor_ += dt;
  const float targetLat = RoadGeometry::LaneCentre(lanesOfTarget_, targetLane_);
  const Obstacle* blocker = Blocker(lat, targetLat, std::max(60.0f, speed * 5.0f));
  // A brisk town pace rather than flat out: the brake is far weaker than the closing speeds at the
  // car's top speed.
  bool gas = speed < (gas_ ? kCruiseHigh : kCruiseLow);
  bool brake = false;
  bool urgent = false;
  if (blocker) {
    const float d = std::max(0.0f, blocker->along);
    const float closing = blocker->closing;
    const float stopping = closing > 0.0f ? closing * closing / (2.0f * kBrakeDecel) : 0.0f;
    const float margin = 5.0f + 0.25f * speed;
    urgent = closing > 0.0f && d < stopping + 2.0f;
    // Each decision has some slack, so following a car does not chatter presses.
    brake = brake_ ? (closing > -0.2f && d < stopping + margin + 4.0f)
                   : (closing > 0.3f && d < stopping + margin);
    brake = brake || d < 4.0f;
    const float followGap = 2.0f * stopping + 20.0f;
    const bool tooClose =
        gas_ ? (closing > 0.8f && d < followGap) : (closing > -0.5f && d < followGap + 15.0f);
    gas = gas && !brake && !tooClose;
  }
  // Waiting for a gap to leave an ending lane: drop back rather than race the traffic beside.
  if (waitingForGap_) gas = false;
  slowing_ = brake || (blocker && !gas && speed >= kCruiseLow * 0.9f) || waitingForGap_;
  if (brake == brake_ && gas == gas_) return;
  if (pedalHeldFor_ < kMinPedalHold && !urgent) return;
  SetGas(in, gas);
  SetBrake(in, brake);
  pedalHeldFor_ = 0.0f;
}

// On the crash screen it looks for a moment, as a player reads the figures, then continues when the
// offer stands (a diamond to pay with and the ring not yet empty), else starts again.
bool AutopilotDriver::OnCrashScreen() {
  RadioHudControls* hud = hud_.Get();
  if (!hud || !hud->crashScreenShown()) {
    crashScreenFor_ = 0.0f;
    return false;
  }
  crashScreenFor_ += cabin::Time::unscaledDeltaTime();
  if (crashScreenFor_ < kCrashScreenLook) return true;
  crashScreenFor_ = 0.0f;
  cabin::Button* resume = hud->CountinueBut.Get();
  if (hud->continueOffered() && resume)
    resume->Press();
  else
    hud->Restart();
  return true;
}

void AutopilotDriver::Update() {
  if (OnCrashScreen()) return;
  MobileInputs* in = inputs_.Get();
  RoadEngine* road = road_.Get();
  if (!in || !road) return;
  PathFollover* car = in->Player.Get();
  const float dt = cabin::Time::deltaTime();
  if (!car || car->myPath.empty() || dt <= 0.0f) return;
  if (!in->arrowMode()) in->ChangeSteer(2);

  carCurve_.Refresh(car->myPath);
  const RoadFrame frame = frameFinder_.At(carCurve_, car->percent, car->transform().position());
  const float lat = glm::dot(car->transform().position() - frame.origin, frame.right);
  const float speed = car->Speed / 3.6f;
  obstacles_.clear();
  SeeTraffic(*road, frame, dt);
  SeeAccidents(frame, speed);

  ChooseLane(*car, *road, lat, speed, dt);
  Steer(*in, *car, lat, speed, dt);
  Pedals(*in, lat, speed, dt);
  Cruise(*in, *car, speed, dt);
}

void AutopilotDriver::Cruise(MobileInputs& in, const PathFollover& car, float speed, float dt) {
  cruiseCooldown_ = std::max(0.0f, cruiseCooldown_ - dt);
  const bool on = car.MinSpeed != kCruiseOffFloor;
  // Cruise control holds the speed as a floor, so it goes off before the car must ease off (the brake
  // switches it off by itself), and on again once the road ahead is clear at cruising speed.
  const bool wanted = on ? !slowing_ : !slowing_ && speed > kCruiseEngageLow && speed < kCruiseHigh;
  if (wanted == on || (!on && cruiseCooldown_ > 0.0f)) return;
  in.gameObject().SendMessage(Message::CruiseControl);
  cruiseCooldown_ = kCruiseCooldown;
}

void AutopilotDriver::SetLeft(MobileInputs& in, bool held) {
  if (held == left_) return;
  left_ = held;
  if (held) {
    ++presses;
    in.LeftPressed();
  } else {
    in.LeftReleased();
  }
}

void AutopilotDriver::SetRight(MobileInputs& in, bool held) {
  if (held == right_) return;
  right_ = held;
  if (held) {
    ++presses;
    in.RightPressed();
  } else {
    in.RightReleased();
  }
}

void AutopilotDriver::SetGas(MobileInputs& in, bool held) {
  if (held == gas_) return;
  gas_ = held;
  if (held) {
    ++presses;
    in.GasPressed();
  } else {
    in.GasReleased();
  }
}

void AutopilotDriver::SetBrake(MobileInputs& in, bool held) {
  if (held == brake_) return;
  brake_ = held;
  if (held) {
    ++presses;
    in.BrakePressed();
  } else {
    in.BrakeReleased();
  }
}
