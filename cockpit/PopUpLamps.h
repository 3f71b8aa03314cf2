#pragma once
// The pods of pop-up headlights: they rise out of the bonnet while the lights are on and sink back
// flush when they go off. The lamps inside the pods are the headlights' own lens units, so the
// headlights' show still turns them once the pods stand up.
#include <array>

#include "cabin/Component.h"
#include "cabin/Ref.h"
#include "cockpit/Farlar.h"

class PopUpLamps : public cabin::Component {
 public:
  cabin::Ref<Farlar> lights;                           // the headlights the pods follow
  std::array<cabin::Ref<cabin::SceneObject>, 2> Pods;  // hinges, turned about their x axis
  float shutPitch = 0.0f;                              // degrees about x with the pod flush
  float raisedPitch = -90.0f;                          // degrees about x with the pod standing up

  static constexpr float kRate = 120.0f;  // degrees per second, up and down

  void Start() override;
  void Update() override;

  float pitch() const { return pitch_; }

 private:
  void Turn();
  float pitch_ = 0.0f;
};
