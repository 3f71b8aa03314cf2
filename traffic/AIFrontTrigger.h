#pragma once
// The front sensor of a traffic car: a trigger volume ahead of the car in its lane. It brakes the car
// hard for a traffic car close ahead on the same segment, for the player's car and for an accident
// zone, asks the traffic car ahead to make way, and accelerates back to cruising speed once the way
// is clear. It owns its car's `speed` and writes it every frame.
//
// `AiCar` is the last traffic car that entered. The sensor also keeps every car it braked for while
// that car is inside, and lets go only when the last of them has left: with one car remembered, a
// second car passing through the sensor would release the brake with the first still ahead, and
// the follower would drive into it. The physics guarantees a leave for every enter, which is what
// clears the flags again.
#include <array>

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

  // Whether `other` drives ahead of `self`: further along the same segment, or already on the
  // segment that follows self's in the road window.
  static bool IsAhead(const AIC& other, const AIC& self);
  // Traffic cars ahead inside the sensor now.
  int carsAhead() const { return aheadCount_; }

 private:
  bool Holds(const AIC& car) const;
  void Release(const AIC& car);

  // The pool has nine cars; this is room for every one of them and then some.
  static constexpr int kMaxAhead = 16;
  std::array<cabin::Ref<AIC>, kMaxAhead> ahead_{};
  int aheadCount_ = 0;
};
