/*
 * Shakes the transform it sits on by summing the noise of a fixed set of shake slots. Starting a
 * shake claims a free slot and hands out a pointer to it; LateUpdate then advances every active
 * slot and turns the sum into a position and a rotation offset. The offset applied last is
 * remembered, so it can be taken off before the next one goes on.
 */
#include "cabin/CameraShaker.h"

#include <cmath>

#include "cabin/Ref.h"
#include "cabin/Time.h"

namespace cabin {
namespace {
Ref<CameraShaker> instance;

// Smooth noise in -1..1 from a few incommensurate sines: cheap, deterministic, no tables.
float Noise(float t, float seed) {
  // The three weights add up to 1, which bounds the result.
  return (std::sin(t * 1.0f + seed) * 0.5f + std::sin(t * 2.31f + seed * 1.7f) * 0.3f +
          std::sin(t * 4.17f + seed * 2.3f) * 0.2f);
}
}  // namespace

// The fade continues from the present level: a shake at 0.5 told to fade over 2 seconds is gone
// after 1.
void ShakeInstance::StartFadeOut(float seconds) {
  if (state_ == State::Off) return;
  sustain_ = false;
  fadeOut_ = seconds > 0.0f ? seconds : 0.0f;
  state_ = State::FadingOut;
}

CameraShaker* CameraShaker::Instance() { return instance.Get(); }

// The shaker enabled last becomes the shared instance.
void CameraShaker::OnEnable() { instance = this; }

void CameraShaker::OnDisable() {
  // Leave the camera where the rest of the game put it.
  transform().SetLocalPosition(transform().localPosition() - appliedPosition_);
  transform().SetLocalRotation(transform().localRotation() * glm::inverse(appliedRotation_));
  appliedPosition_ = Vec3(0.0f);
  appliedRotation_ = Quat(1, 0, 0, 0);
  if (instance.Get() == this) instance.Reset();
}

// Slots are reused, so a pointer kept after its shake has ended may later refer to another one.
// Null means all are busy.
ShakeInstance* CameraShaker::FreeSlot() {
  for (auto& s : shakes_)
    if (s.state_ == ShakeInstance::State::Off) {
      s = ShakeInstance{};
      ++seedCounter_;
      s.seed_ = Vec3(seedCounter_ * 12.9898f, seedCounter_ * 78.233f, seedCounter_ * 37.719f);
      return &s;
    }
  return nullptr;
}

ShakeInstance* CameraShaker::StartShake(float magnitude, float roughness, float fadeInSeconds) {
  ShakeInstance* s = FreeSlot();
  if (!s) return nullptr;
  s->magnitude = magnitude;
  s->roughness = roughness;
  s->sustain_ = true;
  s->fadeIn_ = fadeInSeconds;
  s->fade_ = fadeInSeconds > 0.0f ? 0.0f : 1.0f;
  s->state_ = fadeInSeconds > 0.0f ? ShakeInstance::State::FadingIn : ShakeInstance::State::Sustained;
  return s;
}

ShakeInstance* CameraShaker::ShakeOnce(float magnitude, float roughness, float fadeIn, float fadeOut) {
  ShakeInstance* s = StartShake(magnitude, roughness, fadeIn);
  if (!s) return nullptr;
  s->sustain_ = false;
  s->fadeOut_ = fadeOut;
  return s;
}

int CameraShaker::activeShakes() const {
  int n = 0;
  for (const auto& s : shakes_)
    if (s.active()) ++n;
  return n;
}

Vec3 CameraShaker::Sample(ShakeInstance& s, float dt) {
  using State = ShakeInstance::State;
  switch (s.state_) {
    case State::FadingIn:
      s.fade_ = s.fadeIn_ > 0.0f ? s.fade_ + dt / s.fadeIn_ : 1.0f;
      if (s.fade_ >= 1.0f) {
        s.fade_ = 1.0f;
        s.state_ = s.sustain_ ? State::Sustained : State::FadingOut;
      }
      break;
    case State::FadingOut:
      s.fade_ = s.fadeOut_ > 0.0f ? s.fade_ - dt / s.fadeOut_ : 0.0f;
      if (s.fade_ <= 0.0f) {
        s.state_ = State::Off;
        return Vec3(0.0f);
      }
      break;
    case State::Sustained:
    case State::Off:
      break;
  }
  s.tick_ += dt * s.roughness;
  const Vec3 n(Noise(s.tick_, s.seed_.x), Noise(s.tick_, s.seed_.y), Noise(s.tick_, s.seed_.z));
  return n * s.magnitude * s.fade_;
}

void CameraShaker::LateUpdate() {
  const float dt = Time::deltaTime();
  Vec3 shake(0.0f);
  for (auto& s : shakes_)
    if (s.active()) shake += Sample(s, dt);
  const Vec3 position = shake * positionInfluence;
  const Quat rotation = EulerToQuat(shake * rotationInfluence);
  // Removing the old offset first keeps movement that other code added meanwhile. The rotation
  // offset was multiplied on the right, so its inverse must go there too.
  transform().SetLocalPosition(transform().localPosition() - appliedPosition_ + position);
  transform().SetLocalRotation(transform().localRotation() * glm::inverse(appliedRotation_) * rotation);
  appliedPosition_ = position;
  appliedRotation_ = rotation;
}

}  // namespace cabin
