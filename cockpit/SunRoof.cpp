#include "cockpit/SunRoof.h"

#include "cabin/Math.h"
#include "cabin/Time.h"

void SunRoof::Start() {
  if (AcilmaHizi == 0.0f) AcilmaHizi = 2.0f;
}

void SunRoof::OnEnable() {
  if (servo) servo->Play();
}

void SunRoof::Update() {
  const float dt = cabin::Time::deltaTime();
  if (Ac) {
    if (StepFront(OnMenteseAcisi, dt) || StepRear(ArkaMenteseAcisi, dt) || StepSlide(KizakMesafesi, dt))
      return;
  } else {
    if (StepSlide(0.0f, dt) || StepRear(0.0f, dt) || StepFront(0.0f, dt)) return;
  }
  Arrived();
}

// Each step moves its part when it is not yet at target and says whether it did.
bool SunRoof::StepFront(float target, float dt) {
  if (oa == target) return false;
  SetPitch(kFrontPitch);
  // Start() may not have run yet when the roof is switched on in the frame it was made.
  const float rate = AcilmaHizi == 0.0f ? 2.0f : AcilmaHizi;
  oa = cabin::MoveTowards(oa, target, rate * dt);
  if (OnMentese) OnMentese->transform().SetLocalEulerAngles({oa, 0.0f, 0.0f});
  return true;
}

bool SunRoof::StepRear(float target, float dt) {
  if (aa == target) return false;
  SetPitch(kRearPitch);
  aa = cabin::MoveTowards(aa, target, kRearRate * dt);
  if (ArkaMentese) ArkaMentese->transform().SetLocalEulerAngles({aa, 180.0f, 0.0f});
  return true;
}

bool SunRoof::StepSlide(float target, float dt) {
  if (km == target) return false;
  SetPitch(kSlidePitch);
  km = cabin::MoveTowards(km, target, kSlideRate * dt);
  if (Kizak) Kizak->transform().SetLocalPosition({0.0f, 0.0f, km});
  return true;
}

void SunRoof::SetPitch(float pitch) {
  if (servo) servo->pitch = pitch;
}

void SunRoof::Arrived() {
  if (servo) servo->Stop();
  SetEnabled(false);
}
