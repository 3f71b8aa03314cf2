/*
 * Drives the player's car along the node curve of the current road, from gearbox and engine sound
 * to steering, road edges and crashes. Update runs the steps in a fixed order around two shared
 * values: Speed, which the brake, engine, scrape and crash code all change, and percent, the car's
 * place on the curve. Near the end of a road the car takes over the next road's nodes, and earlier
 * on the roads and the car are shifted back together. Gear shifts, flashes and crashes set flags
 * that the end of Update clears once their time is up.
 */
#include "vehicle/PathFollover.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "cabin/Input.h"
#include "cabin/Log.h"
#include "cabin/Physics.h"
#include "cabin/Random.h"
#include "cabin/Scene.h"
#include "cabin/Time.h"
#include "cabin/audio/Audio.h"
#include "cabin/audio/AudioSource.h"
#include "cabin/render/Camera.h"
#include "cabin/render/ColorGrading.h"
#include "cabin/render/Light.h"
#include "cockpit/RadioHudControls.h"
#include "cockpit/shakeControl.h"
#include "road/GameQuality.h"
#include "road/NodePath.h"
#include "road/ProfileStore.h"
#include "road/RoadEngine.h"
#include "road/RoadGeometry.h"
#include "road/SceneContract.h"
#include "road/SwitchHolds.h"
#include "traffic/AIC.h"

namespace {

// MinSpeed doubles as the cruise control state: any value other than this one is read as cruise
// control being on.
constexpr float kCruiseOffFloor = 10.0f;  // MinSpeed when cruise control is off

cabin::Vec3 NormalisedOr(const cabin::Vec3& v, const cabin::Vec3& fallback) {
  return glm::dot(v, v) > 1e-12f ? glm::normalize(v) : fallback;
}

}  // namespace

void PathFollover::Start() {
  cabin::SceneObject& distancer = cabin::CreateObject(ObjectName::Distancer, &gameObject());
  DistanceCalculator = &distancer;

  if (cabin::SceneObject* road = cabin::Find(ObjectName::RoadEngine))
    rengine = road->GetComponent<RoadEngine>();
  if (!rengine)
    cabin::Log("PathFollover: no \"RoadEngine\" with a RoadEngine; the car cannot take or hand over roads");

  if (cabin::SceneObject* beam = cabin::Find(ObjectName::Farlar)) {
    Farlar = beam;
    // The object is hidden but its light component is enabled, so from here on SetActive alone
    // switches the beam.
    beam->SetActive(false);
    if (auto* light = beam->GetComponent<cabin::Light>()) light->SetEnabled(true);
  }
  if (cabin::Camera* camera = cabin::Camera::main())
    colorGrader = camera->GetComponent<cabin::ColorGrading>();

  MinSpeed = kCruiseOffFloor;
  qual = GameQuality::Tier();
  BuildGearLimits();
  myPath.reserve(64);
}

void PathFollover::Flashing() {
  flash = true;
  flashTimers_.Start(cabin::Time::time() + kFlashSeconds);
}

void PathFollover::BuildGearLimits() {
  if (GearCount < 2) {
    cabin::Log("PathFollover: GearCount " + std::to_string(GearCount) + " is below 2, using 2");
    GearCount = 2;
  }
  if (!(MaxSpeed > 0.0f)) cabin::Log("PathFollover: MaxSpeed must be above 0");
  if (MaxSpeed == CabinSoundStartSpeed)
    cabin::Log("PathFollover: MaxSpeed equals CabinSoundStartSpeed, no wind");

  // Each gear's speed band is one share wider than the one below it. With 5 gears and a MaxSpeed
  // of 150 the total is 15 shares of 10, giving limits of 10, 30, 60 and 100; the top gear covers
  // the rest up to 150 and needs no limit of its own.
  const int n = GearCount;
  const float total = static_cast<float>(n * (n + 1) / 2);
  GearSpeedTopLimits.assign(static_cast<size_t>(n - 1), 0.0f);
  for (int i = 0; i <= n - 2; ++i) {
    const float below = i == 0 ? 0.0f : GearSpeedTopLimits[i - 1];
    GearSpeedTopLimits[i] = below + static_cast<float>(i + 1) * MaxSpeed / total;
  }
}

void PathFollover::Update() {
  const float dt = cabin::Time::deltaTime();
  // Until a road with nodes is available the car does not move, but a running flash, crash or
  // shift must still come to its end.
  if (myPath.empty()) {
    TakeCurrentRoad();
    HeadlightFlash();
    EndOfCrash();
    ExpireTimers();
    return;
  }

  curve_.Refresh(myPath);
  // From km/h to metres per second: 72 becomes 20. It is taken before the brake and engine steps,
  // so this frame's movement uses the speed the frame began with.
  SpeedMS = Speed * 1000.0f / 3600.0f;
  GearboxStep();
  EngineAndSoundStep(dt);
  BrakeSystem();
  // This step and the next still use the percent of the previous frame; it is worked out anew only
  // after a possible change of road.
  CapHeight();
  // A hand-over replaces the nodes and a recentre shifts the road, so the curve is refreshed
  // before the closest sample is looked up on it.
  if (HandOverOrRecentre()) curve_.Refresh(myPath);
  percent = ClosestSample();
  SpeedStep(dt);
  Heading(dt);
  const cabin::Vec3 sideways = SidewaysVelocity(dt);
  cabin::Transform& car = transform();
  car.SetPosition(car.position() + sideways * dt + car.forward() * SpeedMS * dt);
  Rotators(dt);
  RoadLimiter();
  if (qual != 0) CameraEffects(dt);
  HeadlightFlash();
  EndOfCrash();
  ExpireTimers();
}

void PathFollover::TakeCurrentRoad() {
  RoadEngine* road = rengine.Get();
  // Leaves myPath empty when there is no road yet, which makes Update try again on the next frame.
  if (!road || !road->CurrentRoad) return;
  const GetPath* path = road->CurrentRoad->GetComponent<GetPath>();
  if (!path) return;
  myPath = path->Path;
  laner = path->laner;
}

// --- gearbox, engine and sound ---

void PathFollover::GearboxStep() {
  const int n = static_cast<int>(GearSpeedTopLimits.size()) + 1;
  if (n < 2) return;
  const std::vector<float>& limits = GearSpeedTopLimits;
  currentGear = std::clamp(currentGear, 0, n - 1);  // a gear set from outside the gearbox
  // After a shift up, the second test compares Speed with the very limit it has just passed, so
  // the two shifts cannot undo each other within one frame.
  if (currentGear < n - 1 && Speed > limits[currentGear]) Shift(+1);
  if (currentGear >= 1 && Speed < limits[currentGear - 1]) Shift(-1);
}

// A shift asked for here lasts only while Speed fits the new gear; otherwise GearboxStep moves the
// car back, one gear per frame.
void PathFollover::ChangeGear(int gearDirection) {
  const int n = static_cast<int>(GearSpeedTopLimits.size()) + 1;
  const int target = currentGear + gearDirection;
  if (target < 0 || target > n - 1) {
    cabin::Log("PathFollover: no gear " + std::to_string(target + 1) + ", shift ignored");
    return;
  }
  Shift(gearDirection);
}

// Callers must make sure the target gear exists. Until the timer ends, changinggear cuts both
// engine push and drag in SpeedStep and lets the revs fall towards MinEngineRpm.
void PathFollover::Shift(int gearDirection) {
  changinggear = true;
  currentGear += gearDirection;
  if (cabin::AudioSource* click = GearSound.Get()) click->Play();
  shiftTimers_.Start(cabin::Time::time() + static_cast<double>(GearShiftTime));
}

void PathFollover::ExpireTimers() {
  const double now = cabin::Time::time();
  // The first timer to end clears the flag even if a later one is still running: with a
  // GearShiftTime of 0.5 s, shifts at 0 and 0.3 s clear it at 0.5 s, and the second timer clears
  // it again at 0.8 s.
  if (shiftTimers_.Expire(now)) changinggear = false;
  if (flashTimers_.Expire(now)) flash = false;
}

void PathFollover::EngineAndSoundStep(float dt) {
  const std::vector<float>& limits = GearSpeedTopLimits;
  const int n = static_cast<int>(limits.size()) + 1;
  if (n < 2) return;
  const int g = currentGear;

  // How far Speed has climbed through the current gear's band. With limits of 10 and 30 around
  // gear 1, a speed of 20 gives 0.5, and the target revs lie halfway between minimum and maximum.
  float f = 0.0f;
  if (g <= 0)
    f = Speed / limits[0];
  else if (g < n - 1)
    f = (Speed - limits[g - 1]) / (limits[g] - limits[g - 1]);
  else
    f = (Speed - limits[n - 2]) / (MaxSpeed - limits[n - 2]);

  const float targetRpm = changinggear ? MinEngineRpm : MinEngineRpm + f * (MaxEngineRpm - MinEngineRpm);
  EngineRpm = cabin::Lerp(EngineRpm, targetRpm, 10.0f * dt);

  const float r = MaxEngineRpm > 0.0f ? EngineRpm / MaxEngineRpm : 0.0f;
  // Idle revs near zero give a pitch of about 0.8; full revs give 1.15 with the pedal up and 1.5
  // with it down.
  soundPitcher = 0.35f * r + 0.8f + 0.35f * r * MotorInput;
  CabinSoundPithcer = 0.7f * r + 0.8f;

  if (Speed < MaxSpeed && !changinggear)
    soundVol = cabin::Lerp(soundVol, 0.8f * MotorInput + 0.2f, 2.0f * dt);
  else
    soundVol = cabin::Lerp(soundVol, 0.2f, 10.0f * dt);

  CabinSoundLevel = 0.4f * Speed / MaxSpeed + 0.6f;

  // The second test avoids a division by zero below when the wind would start exactly at MaxSpeed.
  if (Speed <= CabinSoundStartSpeed || MaxSpeed == CabinSoundStartSpeed)
    WindSoundLevel = 0.0f;
  else
    WindSoundLevel = (Speed - CabinSoundStartSpeed) * maxWindSound / (MaxSpeed - CabinSoundStartSpeed);

  if (cabin::AudioSource* wind = WindSound.Get()) wind->volume = WindSoundLevel;
  if (cabin::AudioSource* engine = engineSoundTurbo.Get()) {
    engine->pitch = soundPitcher;
    engine->volume = soundVol;
  }
  if (cabin::AudioSource* cabin = engineSoundCabin.Get()) {
    cabin->pitch = CabinSoundPithcer;
    cabin->volume = CabinSoundLevel;
  }
}

// MobileInputs sets brakeInput to -1 while braking, so this takes speed away. It may fall below
// MinSpeed here; SpeedStep, later in the frame, puts the floor back.
void PathFollover::BrakeSystem() { Speed += cabin::Time::deltaTime() * brakeInput * BrakeForce; }

void PathFollover::SpeedStep(float dt) {
  // Gears count from 0, so the first gear gets the full push and drag and the fourth a quarter of
  // both.
  const float gearShare = static_cast<float>(currentGear + 1);
  if (!changinggear && Speed <= MaxSpeed) Speed += dt * MotorInput * EngineTorq / gearShare;
  if (Speed > MinSpeed) {
    if (!changinggear) Speed -= dt * Yigilma / gearShare;
  } else {
    // This floor is what holds a cruise speed. With cruise control off it keeps the car rolling at
    // about 10 rather than letting it stop.
    Speed = MinSpeed;
  }
}

// --- motion ---

void PathFollover::CapHeight() {
  const cabin::Vec3 onCurve = curve_.Point(percent);
  cabin::Transform& car = transform();
  cabin::Vec3 position = car.position();
  // Only height above the curve is capped; a car below it is left where it is.
  if (position.y - onCurve.y > YOffset) {
    position.y = onCurve.y + YOffset;
    car.SetPosition(position);
  }
}

bool PathFollover::HandOverOrRecentre() {
  RoadEngine* road = rengine.Get();
  if (!road) return false;
  // The hand-over is tested first, so at the very end of a road it takes precedence over a
  // recentre.
  if (percent > 0.99f) {
    HandOver(*road);
    return true;
  }
  if (percent > 0.5f && transform().position().z > 0.0f) {
    Recentre(*road);
    return true;
  }
  return false;
}

void PathFollover::HandOver(RoadEngine& road) {
  // Without a next road that carries a GetPath the car keeps its present nodes, and the hand-over
  // is tried again while percent stays above 0.99.
  if (!road.NextRoad) return;
  const GetPath* next = road.NextRoad->GetComponent<GetPath>();
  if (!next) return;
  myPath = next->Path;
  laner = next->laner;
  road.ChangeRoad();
}

void PathFollover::Recentre(RoadEngine& road) {
  cabin::SceneObject* current = road.CurrentRoad.Get();
  // This check comes before the audio is paused, so each pause is matched by the unpause at the
  // end.
  if (!current) return;
  // The jump of every sound source must not be heard.
  SwitchHolds::PauseAudio(HoldReason::Recentre);
  // The previous road is not shifted with the others, so it is hidden rather than left standing
  // out of place.
  if (cabin::SceneObject* previous = road.PreviousRoad.Get()) previous->SetActive(false);

  // The car rides back with the road as if it were parented to CurrentRoad for the move, and ends up
  // with no parent. Moving it by the same offset gives that placement without re-parenting it twice a
  // segment (which would grow the segment's child list inside a drive frame).
  cabin::Transform& car = transform();
  if (car.parent()) car.SetParent(nullptr, true);
  const cabin::Vec3 back(0.0f, 0.0f, -RoadGeometry::kSegmentLength);
  current->transform().Translate(back);
  if (cabin::SceneObject* next = road.NextRoad.Get()) next->transform().Translate(back);
  car.Translate(back);

  SwitchHolds::UnpauseAudio(HoldReason::Recentre);  // still held when muted
}

float PathFollover::ClosestSample() {
  samples_.Follow(curve_);
  return samples_.Nearest(transform().position());
}

void PathFollover::Heading(float dt) {
  cabin::Transform& car = transform();
  const cabin::Vec3 forward = car.forward();
  // The heading aims along the stretch from the car's place to 1 % further on. Where that stretch
  // has no length, the present forward direction is kept.
  const cabin::Vec3 along = curve_.Point(percent + 0.01f) - curve_.Point(percent);
  const cabin::Vec3 dir = NormalisedOr(along, forward);
  const cabin::Vec3 blended = cabin::Lerp(forward, dir, 5.0f * dt);
  if (glm::dot(blended, blended) > 1e-12f) car.SetRotation(cabin::LookRotation(glm::normalize(blended)));
}

cabin::Vec3 PathFollover::SidewaysVelocity(float dt) {
  const cabin::Vec3 right = transform().right();
  if (SteerCover) {
    // Scrape starts this from 0, and the push lasts until steerInput reaches 0.75. At 60 frames
    // per second each frame closes a sixth of the gap, so that takes 8 frames; then the player
    // steers again.
    if (std::fabs(steerInput) < 0.75f)
      steerInput = cabin::Lerp(steerInput, KacmaYonu, 10.0f * dt);
    else
      SteerCover = false;
    // The push away from the edge does not depend on Speed, so it works just as well in a slow
    // car.
    return right * steerInput * 7.0f;
  }
  // Sideways speed grows with road speed: at 20 metres per second, full lock moves the car about
  // 4.4 metres per second sideways.
  return right * steerInput * SpeedMS / 4.5f;
}

void PathFollover::Rotators(float dt) {
  VerticalRotatorVal = cabin::Lerp(VerticalRotatorVal, VerticalRotatorLimit * steerInput, 10.0f * dt);
  if (cabin::SceneObject* wheel = VerticalRotator.Get())
    wheel->transform().SetLocalEulerAngles(cabin::Vec3(0.0f, VerticalRotatorVal, 0.0f));

  const float lean = MaxSpeed != 0.0f ? HorRotatorLimit * steerInput * Speed / MaxSpeed : 0.0f;
  HorRotatorVal = cabin::Lerp(HorRotatorVal, lean, 10.0f * dt);
  if (cabin::SceneObject* body = HorRotator.Get())
    body->transform().SetLocalEulerAngles(cabin::Vec3(0.0f, 0.0f, HorRotatorVal));
}

void PathFollover::RoadLimiter() {
  RoadCenter = curve_.Point(percent);
  cabin::SceneObject* distancer = DistanceCalculator.Get();
  if (!distancer) return;
  distancer->transform().SetPositionAndRotation(RoadCenter, transform().rotation());
  // The marker sits on the road centre, turned like the car, so its local x is the centre's
  // sideways offset as the car sees it. A negative x means the car is right of the centre and has
  // to be pushed left.
  const float x = distancer->transform().localPosition().x;

  roadlimit = RoadGeometry::RoadLimit(laner);
  if (-x > roadlimit)
    Scrape(-1.0f);
  else if (x > roadlimit)
    Scrape(+1.0f);
  else
    return;
  // Reached only after a scrape, as the branch for a car within the limits has returned.
  if (MinSpeed != kCruiseOffFloor) SwitchCruiseOff();
}

void PathFollover::Scrape(float direction) {
  cabin::AudioSource* impact = ImpactSound.Get();
  const float pitch = cabin::Random::Range(0.8f, 1.2f);
  if (impact) impact->pitch = pitch;
  KacmaYonu = direction;
  // Starting from 0 drops whatever the player was steering, so the push in SidewaysVelocity runs
  // its full course.
  steerInput = 0.0f;
  SteerCover = true;
  Speed -= static_cast<float>(cabin::Random::Range(5, 15));
  // A sound already playing is not restarted, which matters when several frames in a row end
  // beyond the limit.
  if (impact && !impact->isPlaying()) impact->Play();
}

RadioHudControls* PathFollover::Hud() const {
  cabin::SceneObject* canvas = cabin::Find(ObjectName::Canvas);
  return canvas ? canvas->GetComponent<RadioHudControls>() : nullptr;
}

void PathFollover::SwitchCruiseOff() {
  if (RadioHudControls* hud = Hud()) hud->CruiseControl();
}

// --- crash ---

void PathFollover::OnCollisionEnter(const cabin::Collision& collision) {
  cabin::SceneObject* hit = collision.gameObject;
  if (!hit) return;
  // Only traffic and objects tagged as accident zones count as a crash; touching anything else has
  // no effect here.
  if (!hit->GetComponent<AIC>() && !hit->CompareTag(Tag::AccidentZone)) return;
  if (cabin::AudioSource* impact = ImpactSound.Get()) {
    impact->Play();
    const double length = impact->clip ? impact->clip->length() : 0.0;
    // Pitch changes how long the clip lasts: 1.2 s at a pitch of 1.2 is over after 1 s. Scrape may
    // have left the pitch anywhere from 0.8 to 1.2.
    const double pitch = impact->pitch > 0.0f ? impact->pitch : 1.0;
    crashOverAt_ = cabin::Time::time() + length / pitch;
  } else {
    crashOverAt_ = cabin::Time::time();
  }
  // A cruise speed left in MinSpeed would have SpeedStep lift the car straight back to it after
  // the speed is halved.
  if (MinSpeed != kCruiseOffFloor) SwitchCruiseOff();
  if (cabin::SceneObject* canvas = cabin::Find(ObjectName::Canvas))
    if (auto* shaker = canvas->GetComponent<shakeControl>()) shaker->ShakeCrash();
  crashing = true;
  Speed *= 0.5f;
}

void PathFollover::EndOfCrash() {
  if (!crashing) return;
  const cabin::AudioSource* impact = ImpactSound.Get();
  // The time limit is needed besides isPlaying, because a scrape can start the same source again
  // and would otherwise drag the crash out.
  const bool soundOver = !impact || !impact->isPlaying() || cabin::Time::time() >= crashOverAt_;
  if (!soundOver) return;
  // Cleared before the HUD is told, so Crashed is called once per crash.
  crashing = false;
  if (RadioHudControls* hud = Hud()) hud->Crashed();
}

// --- camera effects ---

void PathFollover::CameraEffects(float dt) {
  cabin::Camera* camera = Cam.Get();
  if (!camera) {
    // The effects begin on the frame after the camera has been found.
    Cam = cabin::Camera::main();
    return;
  }
  cabin::ColorGrading* grading = colorGrader.Get();
  const float rpmShare = MaxEngineRpm > 0.0f ? EngineRpm / MaxEngineRpm : 0.0f;
  if (MotorInput != 0.0f && Speed < MaxSpeed) {
    // The view widens from 60 towards 65 degrees as the revs rise.
    camFOV = 5.0f * rpmShare + 60.0f;
    camera->fieldOfView = cabin::Lerp(camera->fieldOfView, camFOV, 10.0f * dt);
  } else {
    if (brakeInput != 0.0f) {
      // Full braking, at -1, narrows the view to 55 degrees, at a tenth of the rate used under
      // throttle.
      camFOV = 5.0f * brakeInput + 60.0f;
      camera->fieldOfView = cabin::Lerp(camera->fieldOfView, camFOV, dt);
    } else {
      camera->fieldOfView = cabin::Lerp(camera->fieldOfView, 60.0f, dt);
    }
    // With the pedal up, this step and the one at the end both move towards 0, so the vignette
    // fades out twice as quickly as it builds.
    if (qual >= 2 && grading)
      grading->vignetteIntensity = cabin::MoveTowards(grading->vignetteIntensity, 0.0f, dt);
  }
  if (qual < 2 || !grading) return;
  const float target = !changinggear && MotorInput > 0.0f ? 0.25f * rpmShare : 0.0f;
  grading->vignetteIntensity = cabin::MoveTowards(grading->vignetteIntensity, target, dt);
}

// --- headlight flash ---

void PathFollover::HeadlightFlash() {
  cabin::SceneObject* beam = Farlar.Get();
  // Update clears flash after this step, so the beam goes dark one frame after the flash timer
  // ends.
  if (!cabin::Input::GetKey(cabin::Key::F) && !flash) {
    if (beam) beam->SetActive(false);
    return;
  }
  cabin::RaycastHit hit;
  if (!cabin::Physics::Raycast(transform().position(), cabin::Vec3(0.0f, 0.0f, 1.0f), hit)) return;
  if (beam) beam->SetActive(true);
  cabin::SceneObject* struck = hit.gameObject();
  if (!struck) return;
  // The ray may strike a child part of a vehicle, while AIC is looked for on the topmost object,
  // so the parents are climbed first.
  cabin::Transform* root = &struck->transform();
  while (root->parent()) root = root->parent();
  if (AIC* traffic = root->gameObject().GetComponent<AIC>()) traffic->Cekil();
}
