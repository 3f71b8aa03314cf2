#pragma once
// An area of the garage where taps are meant for something else than a swatch (the car, the stage):
// a press on it raises the paint guard for half a second, so the tap cannot repaint the car.
#include "cabin/Component.h"
#include "cabin/Ref.h"

class MenuEngine;

class Colorcanceler : public cabin::Component {
 public:
  cabin::Ref<MenuEngine> myengine;

  void Update() override;
};
