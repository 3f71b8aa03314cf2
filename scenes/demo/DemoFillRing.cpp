/*
 * Derives the ring's fill from the fractional part of the elapsed turns, and rewrites the label
 * only when the rounded percentage changes.
 */
#include "scenes/demo/DemoFillRing.h"

#include <cmath>
#include <string>

#include "cabin/Time.h"

void DemoFillRing::Update() {
  auto* ring = GetComponent<cabin::Image>();
  if (!ring || secondsPerTurn <= 0.0f) return;
  const double turns = cabin::Time::unscaledTime() / secondsPerTurn;
  // At 5 s with 4 s per turn, turns is 1.25 and the fill 0.75.
  ring->fillAmount = 1.0f - static_cast<float>(turns - std::floor(turns));
  const int percent = static_cast<int>(std::lround(ring->fillAmount * 100.0f));
  if (percent == shownPercent_) return;
  shownPercent_ = percent;
  if (cabin::Text* t = label.Get()) t->text = std::to_string(percent) + "%";
}
