#include "traffic/AIFrontTrigger.h"

#include "cabin/Physics.h"
#include "cabin/Time.h"
#include "cabin/Transform.h"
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
    if (self && car->myRoad == self->myRoad && car->percent > self->percent) {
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

void AIFrontTrigger::OnTriggerExit(cabin::Collider& other) {
  AIC* car = CarBody::TrafficCar(other);
  if (car && AiCar && car == AiCar.Get()) {
    AiCar.Reset();
    HaveAiInFront = false;
    if (!HaveAccidentInFront && !HavePlayerInFront) stoping = false;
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

void AIFrontTrigger::CLR() {
  HaveAiInFront = false;
  HavePlayerInFront = false;
  HaveAccidentInFront = false;
  stoping = false;
}
