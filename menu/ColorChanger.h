#pragma once
// A paint swatch standing in the garage: a tap on it paints the shown car in the swatch's colour and
// stores the colour ("carcol") for the drive — unless the paint guard is up (a tap meant for something
// else just happened) or a panel is open. Every tap tells the ad bridge first.
#include <memory>

#include "cabin/Component.h"
#include "cabin/Ref.h"
#include "cabin/render/Material.h"

class MenuEngine;

class ColorChanger : public cabin::Component {
 public:
  std::shared_ptr<cabin::Material> Araba;   // the menu cars' paint
  std::shared_ptr<cabin::Material> InGame;  // kept for the scene; the swatch does not use it
  std::shared_ptr<cabin::Material> myMat;   // the swatch's own material, taken at start
  cabin::Ref<MenuEngine> myengine;

  void Start() override;
  void Update() override;
  // What a tap does.
  void Tapped();

 private:
  bool pressed_ = false;
};
