/*
 * Turns trigger enters and leaves into braking or accelerating of the car at the sensor's root. An
 * enter sets the flag for its kind of obstacle and stoping; a leave clears that flag and drops
 * stoping once the other two kinds are clear as well. Update then reads stoping alone and writes
 * the speed that the car drives with. Start has to find the car first: without it Update does
 * nothing and no traffic car counts as ahead.
 */
#include "traffic/AIFrontTrigger.h"

#include "cabin/Physics.h"
#include "cabin/Time.h"
#include "cabin/Transform.h"
#include "road/RoadEngine.h"
#include "traffic/AIC.h"
#include "traffic/CarBody.h"

void AIFrontTrigger::Start() {
  myPar = transform().root().gameObject().GetComponent<AIC>();
  if (myPar) myPar->ug = *this;
}

void AIFrontTrigger::Update() {
  AIC* car = myPar.Get();
  if (!car) return;
  const float dt = cabin::Time::deltaTime();
  if (!stoping) {
    // May overshoot cruising speed by less than a step; the next frame cuts it back.
    car->speed = car->speed < car->startSpeed ? car->speed + kAcceleration * dt : car->startSpeed;
  } else {
    car->speed = car->speed > 0.0f ? car->speed - kBraking * dt : 0.0f;
  }
}

void AIFrontTrigger::OnTriggerEnter(cabin::Collider& other) {
  if (AIC* car = CarBody::TrafficCar(other)) {
    AiCar = car;
    AIC* self = myPar.Get();
    if (self && IsAhead(*car, *self)) {
      // A car already held is not stored twice, so one leave removes it fully. With the list full
      // the car still sets the brake.
      if (!Holds(*car) && aheadCount_ < kMaxAhead) ahead_[static_cast<size_t>(aheadCount_++)] = car;
      HaveAiInFront = true;
      stoping = true;
      car->Cekil();
    }
  }
  if (CarBody::IsPlayer(other)) {
    stoping = true;
    HavePlayerInFront = true;
  }
  if (CarBody::IsAccidentZone(other)) {
    HaveAccidentInFront = true;
    stoping = true;
  }
}

bool AIFrontTrigger::IsAhead(const AIC& other, const AIC& self) {
  if (!other.myRoad) return false;
  // percent compares places on one curve, so it decides just when both cars share a segment: 0.6
  // is ahead of 0.4, and equal values are not ahead.
  if (other.myRoad == self.myRoad) return other.percent > self.percent;
  // Near a segment end the car ahead may already be on the next segment; without this the follower
  // would drive straight into it.
  const RoadEngine* road = self.rengine.Get();
  if (!road || !self.myRoad) return false;
  const cabin::SceneObject* mine = &self.myRoad->gameObject();
  const cabin::SceneObject* theirs = &other.myRoad->gameObject();
  return (mine == road->PreviousRoad.Get() && theirs == road->CurrentRoad.Get()) ||
         (mine == road->CurrentRoad.Get() && theirs == road->NextRoad.Get());
}

void AIFrontTrigger::OnTriggerExit(cabin::Collider& other) {
  AIC* car = CarBody::TrafficCar(other);
  if (car && (car == AiCar.Get() || Holds(*car))) {
    if (car == AiCar.Get()) AiCar.Reset();
    Release(*car);
    if (aheadCount_ == 0) {
      HaveAiInFront = false;
      if (!HaveAccidentInFront && !HavePlayerInFront) stoping = false;
    }
  }
  if (CarBody::IsPlayer(other)) {
    HavePlayerInFront = false;
    if (!HaveAccidentInFront && !HaveAiInFront) stoping = false;
  }
  if (CarBody::IsAccidentZone(other)) {
    HaveAccidentInFront = false;
    if (!HavePlayerInFront && !HaveAiInFront) stoping = false;
  }
}

bool AIFrontTrigger::Holds(const AIC& car) const {
  for (int i = 0; i < aheadCount_; ++i)
    if (ahead_[static_cast<size_t>(i)].Get() == &car) return true;
  return false;
}

void AIFrontTrigger::Release(const AIC& car) {
  for (int i = 0; i < aheadCount_; ++i)
    if (ahead_[static_cast<size_t>(i)].Get() == &car) {
      // The last entry fills the gap, as the order does not matter: releasing the first of three
      // moves the third into its place and leaves two.
      ahead_[static_cast<size_t>(i)] = ahead_[static_cast<size_t>(aheadCount_ - 1)];
      ahead_[static_cast<size_t>(--aheadCount_)].Reset();
      return;
    }
}

void AIFrontTrigger::CLR() {
  // The cars held are left behind with the flags; their leaves follow on the next physics step.
  for (int i = 0; i < aheadCount_; ++i) ahead_[static_cast<size_t>(i)].Reset();
  aheadCount_ = 0;
  HaveAiInFront = false;
  HavePlayerInFront = false;
  HaveAccidentInFront = false;
  stoping = false;
}
