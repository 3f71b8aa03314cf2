/*
 * Blinks a lamp from the game time: OnEnable shows it lit, Update switches it by the phase, and
 * once Work is cleared Update darkens it and then disables the component.
 */
#include "traffic/TrafficSignal.h"

#include <cmath>

#include "cabin/Time.h"
#include "cabin/Transform.h"
#include "cabin/render/Material.h"

namespace {
constexpr float kLightAbove = 0.45f;
constexpr float kDarkBelow = 0.1f;
}  // namespace

float TrafficSignal::Phase(double t) {
  const double cycle = t - std::floor(t);  // position within the one-second period
  // At t = 12.75 the cycle is 0.75 and the phase 0.25, the same as at 12.25.
  return static_cast<float>(cycle < 0.5 ? cycle : 1.0 - cycle);
}

void TrafficSignal::OnEnable() {
  signaltimer = 0.0f;
  Show(true);
}

void TrafficSignal::Update() {
  if (!Work) {
    if (SignalMat && SignalMat->GetColor("_Color") == CLoseColor) {
      SetEnabled(false);
      return;
    }
    Show(false);
    if (!SignalMat) SetEnabled(false);  // nothing to compare: dark now, off at once
    return;
  }
  const float phase = Phase(cabin::Time::time());
  signaltimer = phase;
  // Between the two limits the lamp keeps its state, so a running blink is lit from about 0.45 to
  // 0.9 of each second.
  if (phase > kLightAbove) Show(true);
  if (phase < kDarkBelow) Show(false);
}

void TrafficSignal::Show(bool lit) {
  if (SignalMat) {
    SignalMat->SetColor("_Color", lit ? OpenColor : CLoseColor);
    SignalMat->SetColor("_EmissionColor", lit ? OpenColor : cabin::Vec4(0.0f, 0.0f, 0.0f, 1.0f));
  }
  if (transform().childCount() > 0) {
    cabin::SceneObject& glow = transform().GetChild(0)->gameObject();
    if (glow.activeSelf() != lit) glow.SetActive(lit);
  }
}
