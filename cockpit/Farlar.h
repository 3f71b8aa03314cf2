#pragma once
// The headlights of a car in the garage. Each time the component is switched on it toggles them:
// on shows the two beams, whitens the lens material and plays a short show (the beams swing out and
// back, then the lenses tip and come back); off hides the beams and greys the lenses. The show turns
// the component off when it is over, so the next switch-on is the next toggle.
#include <array>
#include <memory>

#include "cabin/Component.h"
#include "cabin/Ref.h"
#include "cabin/Transform.h"
#include "cabin/render/Material.h"

class Farlar : public cabin::Component {
 public:
  bool open = false;
  std::array<cabin::Ref<cabin::SceneObject>, 2> Beams;      // element 0 turns by +angle, element 1 by -angle
  std::array<cabin::Ref<cabin::SceneObject>, 2> Mercekler;  // the two lens units
  float acilmaacisi = 25.0f;                                // degrees the beams swing out
  float indirmeacisi = 20.0f;                               // degrees the lenses tip
  std::shared_ptr<cabin::Material> Mercek;                  // lens: white while on, grey while off

  // Beam swing out and back, lens tip out and back, in degrees per second.
  static constexpr float kBeamOut = 30.0f;
  static constexpr float kBeamBack = 15.0f;
  static constexpr float kLensRate = 30.0f;

  void OnEnable() override;
  void Update() override;

  float beamAngle() const { return acilma; }
  float lensAngle() const { return indirme; }

 private:
  void TurnBeams();
  void TurnLenses();
  void ShowBeams(bool shown);

  bool indir = false;
  bool kaldir = false;
  bool ac = false;
  bool topla = false;
  float acilma = 0.0f;
  float indirme = 0.0f;
};
