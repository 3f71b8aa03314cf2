/*
 * Runs the roof as a sequence whose current step is worked out afresh each frame from the panel
 * placements and the two stored angles, with no step counter. ToggleRoof raises one of two
 * direction flags, Update advances the matching run, and the run's last step sets Open and drops
 * the flag. The angles are compared for exact equality, so each move has to end precisely on its
 * target value.
 */
#include "cockpit/BMWRoof.h"

#include <glm/gtx/norm.hpp>

#include "cabin/Math.h"
#include "cabin/Time.h"

void BMWRoof::ToggleRoof() {
  if (Opening || Closing) return;
  if (Open)
    Closing = true;
  else
    Opening = true;
}

void BMWRoof::Update() {
  const float dt = cabin::Time::deltaTime();
  if (Opening) RunOpening(dt);
  if (Closing) RunClosing(dt);
}

void BMWRoof::RunOpening(float dt) {
  if (!MovePanel(OnParca, OnParcaAcikPos, dt)) return;
  if (!MovePanel(ArkaParca, ArkaParcaAcik, dt)) return;
  // The hinge angle tells lifting from shutting: with the lid at 30 degrees and the hinges at 0
  // the lid rises, but with the hinges at 190 the same lid goes down.
  if (BagajAcisi < kBootOpen && MenteseAcisi != kFolded) {
    MoveBoot(kBootOpen, dt);
  } else if (MenteseAcisi != kFolded) {
    MoveHinges(kFolded, dt);
  } else if (BagajAcisi != 0.0f) {
    MoveBoot(0.0f, dt);
  } else {
    Open = true;
    Opening = false;
  }
}

void BMWRoof::RunClosing(float dt) {
  if (BagajAcisi != kBootOpen && MenteseAcisi == kFolded) {
    MoveBoot(kBootOpen, dt);
  } else if (BagajAcisi == kBootOpen && MenteseAcisi != 0.0f) {
    MoveHinges(0.0f, dt);
  } else if (MenteseAcisi == 0.0f && BagajAcisi != 0.0f) {
    MoveBoot(0.0f, dt);
  } else if (MovePanel(ArkaParca, ArkaParcaKapali, dt) && MovePanel(OnParca, OnParcaKapaliPos, dt)) {
    Closing = false;
    Open = false;
  }
}

bool BMWRoof::MovePanel(const cabin::Ref<cabin::SceneObject>& panel, const cabin::Ref<cabin::SceneObject>& to,
                        float dt) {
  if (!panel || !to) return true;  // nothing wired: nothing to wait for
  cabin::Transform& p = panel->transform();
  const cabin::Transform& target = to->transform();
  // Within a hundredth of a millimetre counts as there.
  if (glm::distance2(p.localPosition(), target.localPosition()) < 1e-10f) return true;
  p.SetLocalPosition(cabin::MoveTowards(p.localPosition(), target.localPosition(), kPanelRate * dt));
  p.SetRotation(cabin::Slerp(p.rotation(), target.rotation(), dt));
  return false;
}

void BMWRoof::MoveBoot(float target, float dt) {
  BagajAcisi = cabin::MoveTowards(BagajAcisi, target, kAngleRate * dt);
  // The stored angle advances even with no lid wired, so the sequence does not stall here.
  if (Bagaj) Bagaj->transform().SetLocalEulerAngles({BagajAcisi, 180.0f, 0.0f});
}

void BMWRoof::MoveHinges(float target, float dt) {
  MenteseAcisi = cabin::MoveTowards(MenteseAcisi, target, kAngleRate * dt);
  if (AnaMentese) AnaMentese->transform().SetLocalEulerAngles({0.0f, -90.0f, MenteseAcisi});
  if (ToplamaMentese) ToplamaMentese->transform().SetLocalEulerAngles({0.0f, 0.0f, -MenteseAcisi});
}
