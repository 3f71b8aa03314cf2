/*
 * Computes the pitch afresh each frame from the clock rather than by accumulation; the defaults
 * swing it between 0.8 and 1.5.
 */
#include "scenes/demo/DemoEngineSound.h"

#include <cmath>
#include <numbers>

#include "cabin/Time.h"

void DemoEngineSound::Update() {
  cabin::AudioSource* source = engine.Get();
  if (!source || periodSeconds <= 0.0f) return;
  const double phase = 2.0 * std::numbers::pi * cabin::Time::time() / periodSeconds;
  source->pitch = centrePitch + pitchSwing * static_cast<float>(std::sin(phase));
}
