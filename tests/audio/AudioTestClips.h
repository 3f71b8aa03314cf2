#pragma once
// Tiny clips whose every sample is known, so mixer output can be checked sample by sample.
#include <vector>

#include "cabin/audio/AudioClip.h"

namespace audiotest {

inline cabin::AudioClipPtr ConstantClip(int frames, float value, int rate = 48000) {
  return cabin::AudioClip::Create("constant", 1, rate,
                                  std::vector<float>(static_cast<size_t>(frames), value));
}

// Sample i is i / frames: a ramp, so interpolation and position are visible in the output.
inline cabin::AudioClipPtr RampClip(int frames) {
  std::vector<float> s(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) s[static_cast<size_t>(i)] = static_cast<float>(i) / frames;
  return cabin::AudioClip::Create("ramp", 1, 48000, std::move(s));
}

}  // namespace audiotest
