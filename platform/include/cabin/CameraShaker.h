#pragma once
// Shakes the camera it sits on: continuous shakes whose magnitude and roughness may change every
// frame, and one-off shakes that rise over a fade-in and die away over a fade-out. Offsets are added
// on top of whatever else moves the camera, and removed again the next frame.
#include <array>

#include "cabin/Component.h"
#include "cabin/Math.h"

namespace cabin {

class ShakeInstance {
 public:
  float magnitude = 0.0f;  // strength: metres of position / degrees of rotation per unit
  float roughness = 0.0f;  // how fast it trembles (noise cycles per second)
  bool active() const { return state_ != State::Off; }
  // Fades a running shake out over the given seconds, then frees it.
  void StartFadeOut(float seconds);

 private:
  friend class CameraShaker;
  enum class State { Off, FadingIn, Sustained, FadingOut };
  State state_ = State::Off;
  bool sustain_ = false;
  float fadeIn_ = 0.0f, fadeOut_ = 0.0f, fade_ = 0.0f;
  float tick_ = 0.0f;
  Vec3 seed_{0.0f};
};

class CameraShaker : public Component {
 public:
  static constexpr int kMaxShakes = 16;
  Vec3 positionInfluence{0.15f, 0.15f, 0.15f};
  Vec3 rotationInfluence{1.0f, 1.0f, 1.0f};

  // The shaker of the current scene (the most recently enabled one), or null.
  static CameraShaker* Instance();

  // Starts a shake that runs until faded out. Null when all slots are busy.
  ShakeInstance* StartShake(float magnitude, float roughness, float fadeInSeconds);
  // Adds a one-off shake. Null (and nothing happens) when all slots are busy.
  ShakeInstance* ShakeOnce(float magnitude, float roughness, float fadeInSeconds, float fadeOutSeconds);
  int activeShakes() const;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  ShakeInstance* FreeSlot();
  Vec3 Sample(ShakeInstance& s, float dt);
  std::array<ShakeInstance, kMaxShakes> shakes_{};
  Vec3 appliedPosition_{0.0f};
  Quat appliedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  unsigned seedCounter_ = 0;
};

}  // namespace cabin
