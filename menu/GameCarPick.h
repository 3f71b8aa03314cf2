#pragma once
// The drive's car: at scene start it switches on the car the garage chose ("CurrentCar", 0 when
// missing) and keeps the others off. Cars has the garage's order and length; the drive builds only
// the chosen model, so the other slots stay empty.
#include <vector>

#include "cabin/Component.h"
#include "cabin/Ref.h"
#include "cabin/SceneObject.h"

class GameCarPick : public cabin::Component {
 public:
  std::vector<cabin::Ref<cabin::SceneObject>> Cars;

  void Awake() override;
};
