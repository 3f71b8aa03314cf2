#include "cockpit/Farlar.h"

#include "cabin/Math.h"
#include "cabin/SceneObject.h"
#include "cabin/Time.h"

namespace {
const cabin::Vec4 kLensOn(1.0f, 1.0f, 1.0f, 1.0f);
const cabin::Vec4 kLensOff(0.5f, 0.5f, 0.5f, 1.0f);
}  // namespace

void Farlar::OnEnable() {
  open = !open;
  ShowBeams(open);
  if (Mercek) Mercek->SetColor(open ? kLensOn : kLensOff);
  indir = kaldir = ac = topla = false;
  acilma = indirme = 0.0f;
  if (!open) SetEnabled(false);
}

void Farlar::Update() {
  if (!open) return;
  const float dt = cabin::Time::deltaTime();
  if (!ac) {
    if (acilma == acilmaacisi) {
      ac = true;
      return;
    }
    acilma = cabin::MoveTowards(acilma, acilmaacisi, kBeamOut * dt);
    TurnBeams();
  } else if (!topla) {
    if (acilma == 0.0f) {
      topla = true;
      return;
    }
    acilma = cabin::MoveTowards(acilma, 0.0f, kBeamBack * dt);
    TurnBeams();
  } else if (!indir) {
    if (indirme == indirmeacisi) {
      indir = true;
      return;
    }
    indirme = cabin::MoveTowards(indirme, indirmeacisi, kLensRate * dt);
    TurnLenses();
  } else if (!kaldir) {
    if (indirme == 0.0f) {
      kaldir = true;
      return;
    }
    indirme = cabin::MoveTowards(indirme, 0.0f, kLensRate * dt);
    TurnLenses();
  } else {
    SetEnabled(false);
  }
}

void Farlar::TurnBeams() {
  if (Beams[0]) Beams[0]->transform().SetLocalEulerAngles({0.0f, acilma, 0.0f});
  if (Beams[1]) Beams[1]->transform().SetLocalEulerAngles({0.0f, -acilma, 0.0f});
}

void Farlar::TurnLenses() {
  for (const auto& lens : Mercekler)
    if (lens) lens->transform().SetLocalEulerAngles({0.0f, indirme, 0.0f});
}

void Farlar::ShowBeams(bool shown) {
  for (const auto& beam : Beams)
    if (beam) beam->SetActive(shown);
}
