#pragma once
// The front sensor of a traffic car: a trigger volume ahead of the car in its lane. It brakes the car
// hard for a traffic car close ahead on the same segment, for the player's car and for an accident
// zone, asks the traffic car ahead to make way, and accelerates back to cruising speed once the way
// is clear. It owns its car's `speed` and writes it every frame.
//
// Only one traffic car is remembered (`AiCar`); the physics guarantees a leave for every enter, which
// is what clears the flags again.
#include "cabin/Component.h"
#include "cabin/Ref.h"

class AIC;

class AIFrontTrigger : public cabin::Component {
 public:
  cabin::Ref<AIC> AiCar;  // the last traffic car that entered
  cabin::Ref<AIC> myPar;  // the car this sensor belongs to
  bool HaveAiInFront = false;
  bool HavePlayerInFront = false;
  bool HaveAccidentInFront = false;
  bool stoping = false;  // braking or standing

  static constexpr float kAcceleration = 3.0f;  // m/s^2 back up to cruising speed
  static constexpr float kBraking = 56.0f;      // m/s^2

  void Start() override;
  void Update() override;
  void OnTriggerEnter(cabin::Collider& other) override;
  void OnTriggerExit(cabin::Collider& other) override;

  void CLR();
};
