#pragma once
// A traffic car. It drives along the path of its road segment in one lane at its own cruising speed,
// is handed from segment to segment with the road, and when its segment falls behind the player it
// is recycled onto the segment ahead with a new plate, paint and lane. Its front sensor
// (AIFrontTrigger) writes `speed` every frame; `Cekil` asks it to make way.
//
// Hierarchy: this component sits on the car's root, which is placed on the path line; the first child
// is the body, shifted sideways into the lane, carrying the car's one solid sphere collider. The
// sensors and lamps hang below the body so they follow the lane.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cabin/Component.h"
#include "cabin/Math.h"
#include "cabin/Ref.h"
#include "cabin/Routine.h"
#include "cabin/SceneObject.h"
#include "road/GetPath.h"
#include "road/NodeCurve.h"
#include "road/NodePath.h"

namespace cabin {
class Material;
class SphereCollider;
class TextMesh;
}  // namespace cabin
class AIFrontTrigger;
class AiRightTrigger;
class PathFollover;
class RoadEngine;
class TrafficSignal;

class AIC : public cabin::Component {
 public:
  cabin::Ref<GetPath> myRoad;   // the segment the car drives on
  NodePath Path;                // myRoad's nodes (storage reserved once, so hand-overs don't allocate)
  cabin::Ref<PathFollover> pl;  // the player, found by tag at set-up
  float percent = 0.0f;         // curve parameter along Path (not proportional to distance)
  float speed = 0.0f;           // m/s, written each frame by the front sensor
  float startSpeed = 0.0f;      // cruising speed, m/s, drawn once at set-up
  cabin::Ref<RoadEngine> rengine;
  float SpeedMtp = 1.0f;           // 0 while waiting at the end of the last segment that exists
  float LaneOffset = 0.0f;         // metres, current sideways offset of the body
  float desiredSideOffset = 0.0f;  // metres, the lane the car is in or moving to
  bool changingLane = false;
  cabin::Ref<AiRightTrigger> myRight;
  cabin::Ref<TrafficSignal> RightSignal;
  cabin::Ref<TrafficSignal> LeftSignal;
  float hazardtimer = 0.0f;                        // seconds of hazard lights left
  std::shared_ptr<cabin::Material> bodyColor;      // paint; may be unset
  std::vector<cabin::Vec4> colors;                 // paint colours to pick from
  std::array<float, 2> SpeedLimits{11.0f, 19.0f};  // m/s, lowest and highest cruising speed
  cabin::Ref<cabin::TextMesh> myPlate;             // may be unset
  float pathLength = 0.0f;                         // metres
  float percentsPerSecond = 0.0f;                  // sizes the probe of Engine(); set once at set-up
  cabin::Ref<cabin::SceneObject> CarChildObject;   // the body
  cabin::Ref<AIFrontTrigger> ug;                   // set by the front sensor when it starts
  int currentLane = 0;                             // 0 = leftmost

  void OnEnable() override;
  void Start() override;
  void Update() override;

  void Engine();
  void FindClosestPercent();
  void OffsetCalculate(int x);
  void laneoffseter(int zar, int x);
  // Lane pick of a recycled car, made at the end of the frame of the recycle. Runs for as long as the
  // car is on and acts only on the frames a recycle asked for a lane.
  cabin::Routine seritDegis();
  void JumpForward();
  void Cekil();
  void ChangeLane();
  void Hazards();

  // Lanes of the segment the car is on (0 when it has none).
  int LaneCount() const;
  // A fresh random number plate, "NN LL NNN": 10..79, two capital letters, 100..998.
  static void WritePlate(std::string& text);

 private:
  void TakeRoad(GetPath& road);
  void HandleSegment();
  void UpdateLaneOffset(float dt);
  void UpdateHazardTimer(float dt);
  void BodyColliderOn(bool on);

  // The curve point at t, taken from the last placing when the curve has not changed since.
  cabin::Vec3 PointAt(float t) const;

  NodeCurve curve_;             // Path's curve: the nodes near the car are read each frame
  cabin::Vec3 placedAt_{0.0f};  // the curve point the car was last placed on, at placedPercent_
  float placedPercent_ = 0.0f;
  uint64_t placedVersion_ = ~uint64_t{0};  // curve_.version() then; no version matches at first
  cabin::Ref<cabin::SphereCollider> bodyCollider_;
  bool lanePickPending_ = false;
  cabin::RoutineId laneRoutine_;
};
