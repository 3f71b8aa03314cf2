#pragma once
// The autopilot's driver, on the drive's HUD canvas beside MobileInputs. It drives in arrow mode for
// this drive only (ChangeSteer(2); the stored option is left alone) and works the car solely through
// the touch controls' operations: it holds the gas, steers back to the centre of its lane, changes
// lane away from a slower car or an accident ahead when the next lane is free, flashes the headlights
// at a car that blocks it, brakes when it must, and keeps to lanes that the next segment also has as
// it nears a segment's end, and it uses cruise control on a clear road at cruising speed. On the crash
// screen it continues when it can pay a diamond and restarts otherwise; it never pauses. It looks at the
// scene as a player would: where the cars ahead are and which lanes the road has. It never writes the car's
// speed, position or inputs itself.
#include <vector>

#include "cabin/Component.h"
#include "cabin/Math.h"
#include "cabin/Ref.h"
#include "cabin/SceneObject.h"
#include "road/NodeCurve.h"
#include "tools/AccidentZones.h"
#include "tools/RoadFrameFinder.h"

class MobileInputs;
class PathFollover;
class RadioHudControls;
class RoadEngine;

class AutopilotDriver : public cabin::Component {
 public:
  // Pedal and arrow presses made by every driver since the program started.
  static long long TotalPresses();

  void Start() override;
  void Update() override;

 private:
  // Something on the road seen from the car: how far ahead its near end is (metres along the road,
  // negative behind), its lateral position from the road centre, half its width, and how fast the
  // gap to it shrinks (m/s).
  struct Obstacle {
    float along = 0.0f;
    float lat = 0.0f;
    float halfWidth = 0.0f;
    float closing = 0.0f;
    bool traffic = false;
  };
  struct Track {
    float along = 0.0f;
    float closing = 0.0f;
    bool seen = false;
  };
  // The road where the car is: the centre-line point beside it and the road's directions there.
  using RoadFrame = RoadFrameFinder::Frame;

  bool OnCrashScreen();
  void SeeTraffic(const RoadEngine& road, const RoadFrame& frame, float dt);
  void SeeAccidents(const RoadFrame& frame, float speed);
  bool LaneAllowed(float centre, int lanes, int nextLanes, bool nearEnd) const;
  int NearestAllowedLane(float lat, int lanes, int nextLanes, bool nearEnd) const;
  const Obstacle* Blocker(float lat, float targetLat, float lookahead) const;
  // Whether the car can move from lat into the lane at centre without cutting across anything.
  bool CanReach(float centre, float lat) const;
  // Distance to the nearest thing ahead in the lane at centre (infinity when it is free).
  float RoomAhead(float centre) const;
  void ChooseLane(const PathFollover& car, const RoadEngine& road, float lat, float speed, float dt);
  int ReachableLane(int lanes, int nextLanes, bool nearEnd, float lat, float mustBeat) const;
  void Steer(MobileInputs& in, const PathFollover& car, float lat, float speed, float dt);
  void Pedals(MobileInputs& in, float lat, float speed, float dt);
  // Switches cruise control on the HUD, as its button or the C key does.
  void Cruise(MobileInputs& in, const PathFollover& car, float speed, float dt);

  void SetLeft(MobileInputs& in, bool held);
  void SetRight(MobileInputs& in, bool held);
  void SetGas(MobileInputs& in, bool held);
  void SetBrake(MobileInputs& in, bool held);

  cabin::Ref<MobileInputs> inputs_;
  cabin::Ref<RoadEngine> road_;
  cabin::Ref<RadioHudControls> hud_;
  float crashScreenFor_ = 0.0f;  // real seconds the crash screen has been up
  std::vector<Track> tracks_;
  std::vector<Obstacle> obstacles_;
  AccidentZones zones_;
  NodeCurve carCurve_;  // the car's path this frame
  RoadFrameFinder frameFinder_;
  NodeCurve segmentCurve_;  // a zone's segment path, while it is looked at

  int targetLane_ = -1;
  int lanesOfTarget_ = 0;
  float laneCooldown_ = 0.0f;
  float flashCooldown_ = 0.0f;
  bool waitingForGap_ = false;  // the lane must be left but the way is not clear yet
  bool slowing_ = false;        // braking, or easing off behind a slower car
  float cruiseCooldown_ = 0.0f;
  bool left_ = false, right_ = false, gas_ = false, brake_ = false;
  float steerHeldFor_ = 0.0f;  // time since an arrow last changed
  float pedalHeldFor_ = 0.0f;  // time since a pedal last changed
};
