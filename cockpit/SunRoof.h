#pragma once
// A sliding sunroof in three stages: the front hinge lifts, the rear hinge turns, the panel slides
// back; closing runs the same stages the other way round. Switching the component on starts the servo
// hum and runs the sequence chosen by Ac; the roof switches itself off when it arrives. The servo's
// pitch tells the stages apart by ear. Flipping Ac mid-way reverses from where the roof stands.
#include "cabin/Component.h"
#include "cabin/Ref.h"
#include "cabin/SceneObject.h"
#include "cabin/audio/AudioSource.h"

class SunRoof : public cabin::Component {
 public:
  bool Ac = false;                             // true: open it; false: close it
  cabin::Ref<cabin::SceneObject> OnMentese;    // front hinge, about its local x
  cabin::Ref<cabin::SceneObject> ArkaMentese;  // rear hinge, about its local x, turned 180 about y
  cabin::Ref<cabin::SceneObject> Kizak;        // the slide, along its local z
  float OnMenteseAcisi = 8.0f;                 // degrees
  float ArkaMenteseAcisi = -6.0f;              // degrees
  float KizakMesafesi = -0.45f;                // metres
  cabin::Ref<cabin::AudioSource> servo;
  float AcilmaHizi = 0.0f;  // front hinge, degrees per second; 0 means 2

  static constexpr float kFrontPitch = 0.6f;
  static constexpr float kRearPitch = 0.5f;
  static constexpr float kSlidePitch = 0.7f;
  static constexpr float kRearRate = 1.5f;    // degrees per second
  static constexpr float kSlideRate = 0.25f;  // metres per second

  void Start() override;
  void OnEnable() override;
  void Update() override;

  float frontAngle() const { return oa; }
  float rearAngle() const { return aa; }
  float slide() const { return km; }

 private:
  bool StepFront(float target, float dt);
  bool StepRear(float target, float dt);
  bool StepSlide(float target, float dt);
  void SetPitch(float pitch);
  void Arrived();

  float oa = 0.0f;
  float aa = 0.0f;
  float km = 0.0f;
};
