/*
 * Synthesises a short mono tick as the product of a quick rise, two decaying sines and a fade, and
 * returns it as a clip.
 */
#include "scenes/drive/HudSounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

cabin::AudioClipPtr MakeCountdownTick() {
  constexpr int kRate = 48000;
  constexpr int kFrames = kRate * 60 / 1000;
  std::vector<float> s(kFrames);
  for (int i = 0; i < kFrames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // A 1 ms rise keeps the start from clicking; two partials decaying fast give the knock.
    const double rise = std::min(1.0, t / 0.001);
    const double body = std::sin(2.0 * std::numbers::pi * 1850.0 * t) * std::exp(-t / 0.012);
    const double knock = std::sin(2.0 * std::numbers::pi * 620.0 * t) * std::exp(-t / 0.02);
    // Half a cosine falls from 1 to 0 across the 2880 frames, so the clip ends near silence
    // instead of being cut off.
    const double tail = 0.5 + 0.5 * std::cos(std::numbers::pi * t / (kFrames / static_cast<double>(kRate)));
    s[static_cast<size_t>(i)] = static_cast<float>(0.35 * rise * tail * (0.7 * body + 0.5 * knock));
  }
  return cabin::AudioClip::Create("countdown tick", 1, kRate, std::move(s));
}
