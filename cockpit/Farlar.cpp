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

namespace {
// One stage of the show: moves angle towards target; the frame that finds it there marks the stage
// done and does nothing else. False once the stage is over.
bool Stage(bool& done, float& angle, float target, float rate, float dt) {
  if (done) return false;
  if (angle == target)
    done = true;
  else
    angle = cabin::MoveTowards(angle, target, rate * dt);
  return true;
}
}  // namespace

void Farlar::Update() {
  if (!open) return;
  const float dt = cabin::Time::deltaTime();
  if (Stage(ac, acilma, acilmaacisi, kBeamOut, dt) || Stage(topla, acilma, 0.0f, kBeamBack, dt)) {
    TurnBeams();
  } else if (Stage(indir, indirme, indirmeacisi, kLensRate, dt) ||
             Stage(kaldir, indirme, 0.0f, kLensRate, dt)) {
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
