#pragma once
// The player's car. It is not driven by physics: every frame it runs its automatic gearbox and
// engine sound, then moves itself along the path curve of its road segment, hands over to the next
// segment at the end of the path, shifts the live road back towards the origin once per segment,
// and scrapes back onto the road when it runs past the edge. On top of that: a crash on touching a
// traffic car or an accident prop (half the speed, the camera shaken, and the crash screen once the
// impact sound is over), the field of view and vignette that follow the engine, and the headlight
// flash that lights its beam and asks the car ahead to make way.
#include <array>
#include <cstdint>
#include <vector>

#include "cabin/Component.h"
#include "cabin/Math.h"
#include "cabin/Ref.h"
#include "road/CurveSamples.h"
#include "road/GetPath.h"
#include "road/NodeCurve.h"
#include "vehicle/OverlappingTimers.h"

class RadioHudControls;
class RoadEngine;
class shakeControl;
namespace cabin {
class AudioSource;
class Camera;
class ColorGrading;
struct Collision;
}  // namespace cabin

class PathFollover : public cabin::Component {
 public:
  // --- motion along the road ---
  NodePath myPath;       // node path being followed; empty until the road has a current segment
  float percent = 0.0f;  // curve parameter of the nearest of the 101 samples
  int32_t laner = 0;     // lane count of the followed segment
  cabin::Vec3 RoadCenter{0.0f};
  float roadlimit = 0.0f;  // allowed sideways distance from the road centre, metres
  float YOffset = 0.0f;    // highest allowed height above the curve point (scene value)
  cabin::Ref<RoadEngine> rengine;
  cabin::Ref<cabin::SceneObject> DistanceCalculator;  // the "Distancer" child

  float Speed = 0.0f;       // km/h
  float SpeedMS = 0.0f;     // m/s, from the speed the previous frame left
  float MaxSpeed = 200.0f;  // km/h (scene value)
  float MinSpeed = 10.0f;   // km/h floor; any other value than 10 means cruise control is on

  float steerInput = 0.0f;  // -1 full left ... +1 full right (tilt may go past)
  bool SteerCover = false;  // a scrape recovery owns steerInput
  float KacmaYonu = 0.0f;   // recovery direction of the current scrape, -1 or +1

  cabin::Ref<cabin::SceneObject> VerticalRotator;  // turned about its local y by the steering
  float VerticalRotatorLimit = 0.0f;
  float VerticalRotatorVal = 0.0f;
  cabin::Ref<cabin::SceneObject> HorRotator;  // rolled about its local z by steering and speed
  float HorRotatorLimit = 0.0f;
  float HorRotatorVal = 0.0f;

  cabin::Ref<cabin::AudioSource> ImpactSound;  // crashes and scrapes
  int32_t qual = 0;  // "Qual": 0 no camera effects, 1 field of view, 2 field of view and vignette

  // --- engine and gearbox ---
  int32_t GearCount = 5;                  // at least 2 (scene value)
  int32_t currentGear = 0;                // 0 = first gear
  std::vector<float> GearSpeedTopLimits;  // upshift speed of every gear but the top one, km/h
  float EngineTorq = 0.0f;                // throttle acceleration in first gear, km/h per second
  float BrakeForce = 0.0f;                // brake deceleration, km/h per second
  float Yigilma = 0.0f;                   // engine drag in first gear, km/h per second
  float MotorInput = 0.0f;                // 1 while the gas pedal is held
  float brakeInput = 0.0f;                // -1 while the brake pedal is held
  bool changinggear = false;
  float GearShiftTime = 0.0f;  // seconds of game time
  float MinEngineRpm = 0.0f;
  float MaxEngineRpm = 0.0f;
  float EngineRpm = 0.0f;

  cabin::Ref<cabin::AudioSource> engineSoundTurbo;
  cabin::Ref<cabin::AudioSource> engineSoundCabin;
  cabin::Ref<cabin::AudioSource> WindSound;
  cabin::Ref<cabin::AudioSource> GearSound;
  float soundPitcher = 0.0f;
  float soundVol = 0.0f;
  float CabinSoundPithcer = 0.0f;
  float CabinSoundLevel = 0.0f;
  float maxWindSound = 0.0f;          // wind volume at top speed (scene value)
  float CabinSoundStartSpeed = 0.0f;  // no wind below this speed, km/h (scene value)
  float WindSoundLevel = 0.0f;

  // --- crash and camera effects ---
  bool crashing = false;                        // a crash happened and the crash screen is pending
  bool flash = false;                           // a flash is in progress: 0.2 s of game time per request
  cabin::Ref<cabin::SceneObject> Farlar;        // the flash beam, found by name at start; carries a light
  cabin::Ref<cabin::Camera> Cam;                // the main camera, cached by the first camera-effects call
  float camFOV = 60.0f;                         // target field of view, degrees
  cabin::Ref<cabin::ColorGrading> colorGrader;  // on the main camera; its vignette is driven here

  // Shifts by one gear (-1 or +1) as if the gearbox had; a shift past first or top gear is refused.
  void ChangeGear(int gearDirection);
  // Applies the brake pedal for this frame.
  void BrakeSystem();
  // Flashes the headlights: flash is set and a 0.2-second timer (game time) starts. Timers of repeated
  // flashes run side by side; the first to end clears flash.
  void Flashing();

  void Start() override;
  void Update() override;
  // A traffic car or an accident prop crashes the car; anything else is ignored.
  void OnCollisionEnter(const cabin::Collision& collision) override;

 private:
  static constexpr double kFlashSeconds = 0.2;

  void BuildGearLimits();
  void TakeCurrentRoad();
  void GearboxStep();
  void Shift(int gearDirection);
  void EngineAndSoundStep(float dt);
  void CapHeight();
  // True when it took the next segment or shifted the road, which moves the curve under the car.
  bool HandOverOrRecentre();
  void HandOver(RoadEngine& road);
  void Recentre(RoadEngine& road);
  float ClosestSample();
  void SpeedStep(float dt);
  void Heading(float dt);
  cabin::Vec3 SidewaysVelocity(float dt);
  void Rotators(float dt);
  void RoadLimiter();
  void Scrape(float direction);
  void SwitchCruiseOff();
  void ExpireTimers();
  void CameraEffects(float dt);
  void HeadlightFlash();
  void EndOfCrash();
  RadioHudControls* Hud() const;

  // myPath's curve as of this frame (refreshed at the top of Update and after the road moved) and
  // its 101 samples.
  NodeCurve curve_;
  CurveSamples samples_;
  OverlappingTimers shiftTimers_;  // each end clears changinggear
  OverlappingTimers flashTimers_;  // each end clears flash
  // Game time by which the impact sound has certainly played out. While the sound is paused (the
  // player muted the game) it reads as playing for ever, and the crash screen must still come.
  double crashOverAt_ = 0.0;
};
