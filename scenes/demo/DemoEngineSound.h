#pragma once
// Swings the pitch of a looping engine tone on a sine, like a car revving up and easing off, so the
// demo is heard as well as seen.
#include "cabin/Component.h"
#include "cabin/Ref.h"
#include "cabin/audio/AudioSource.h"

class DemoEngineSound : public cabin::Component {
 public:
  cabin::Ref<cabin::AudioSource> engine;
  float centrePitch = 1.15f;
  float pitchSwing = 0.35f;
  float periodSeconds = 4.0f;
  void Update() override;
};
