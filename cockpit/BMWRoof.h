#pragma once
// A folding hard-top that packs itself into the boot: opening slides the front and then the rear
// panel to their open placements, lifts the boot lid to 65 degrees, folds the hinges to 190, and
// shuts the lid; closing lifts the lid, unfolds, shuts the lid and slides the rear and then the front
// panel home. A press while a sequence runs is ignored.
#include "cabin/Component.h"
#include "cabin/Ref.h"
#include "cabin/SceneObject.h"

class BMWRoof : public cabin::Component {
 public:
  bool Open = false;
  bool Opening = false;
  bool Closing = false;
  cabin::Ref<cabin::SceneObject> OnParca;  // front panel
  cabin::Ref<cabin::SceneObject> OnParcaAcikPos, OnParcaKapaliPos;
  cabin::Ref<cabin::SceneObject> ArkaParca;  // rear panel
  cabin::Ref<cabin::SceneObject> ArkaParcaAcik, ArkaParcaKapali;
  cabin::Ref<cabin::SceneObject> Bagaj;  // boot lid, about its local x, turned 180 about y
  float BagajAcisi = 0.0f;
  cabin::Ref<cabin::SceneObject> AnaMentese;      // main hinge
  cabin::Ref<cabin::SceneObject> ToplamaMentese;  // folding hinge, turning against the main one
  float MenteseAcisi = 0.0f;

  static constexpr float kBootOpen = 65.0f;
  static constexpr float kFolded = 190.0f;
  static constexpr float kAngleRate = 20.0f;  // degrees per second
  static constexpr float kPanelRate = 0.25f;  // metres per second

  void ToggleRoof();
  void Update() override;

 private:
  void RunOpening(float dt);
  void RunClosing(float dt);
  // Moves the panel towards the placement; true once it is there.
  static bool MovePanel(const cabin::Ref<cabin::SceneObject>& panel, const cabin::Ref<cabin::SceneObject>& to,
                        float dt);
  void MoveBoot(float target, float dt);
  void MoveHinges(float target, float dt);
};
