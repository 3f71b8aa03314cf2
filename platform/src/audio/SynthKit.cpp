#include "cabin/audio/SynthKit.h"

#include <algorithm>

namespace cabin::synth {

std::vector<float> FoldIntoLoop(const std::vector<float>& signal, int loopFrames, int fadeFrames) {
  fadeFrames = std::clamp(fadeFrames, 0, loopFrames);
  std::vector<float> loop(signal.begin(), signal.begin() + loopFrames);
  for (int i = 0; i < fadeFrames; ++i) {
    const double theta = 0.5 * std::numbers::pi * static_cast<double>(i) / fadeFrames;
    const size_t head = static_cast<size_t>(i), tail = static_cast<size_t>(loopFrames + i);
    loop[head] = static_cast<float>(signal[head] * std::sin(theta) + signal[tail] * std::cos(theta));
  }
  return loop;
}

void Normalize(std::vector<float>& samples, float peak) {
  float largest = 0.0f;
  for (float s : samples) largest = std::max(largest, std::fabs(s));
  if (largest <= 0.0f) return;
  const float scale = peak / largest;
  for (float& s : samples) s *= scale;
}

std::vector<float> Interleave(const std::vector<float>& left, const std::vector<float>& right) {
  std::vector<float> out(left.size() * 2);
  for (size_t i = 0; i < left.size(); ++i) {
    out[2 * i] = left[i];
    out[2 * i + 1] = right[i];
  }
  return out;
}

std::vector<float> Harmonics(double baseHz, const std::vector<float>& amplitudes, int frames, Noise& phases) {
  // Each harmonic turns a unit phasor by a fixed angle per sample (two products and a sum each
  // instead of a sine); it is set exactly from the sine and cosine again every kExactEvery samples,
  // so rounding cannot build up over a long clip.
  constexpr int kExactEvery = 2048;
  std::vector<float> out(static_cast<size_t>(frames), 0.0f);
  for (size_t h = 0; h < amplitudes.size(); ++h) {
    const double w = kTau * baseHz * static_cast<double>(h + 1) / kRate;
    const double phase = phases.Range(0.0, kTau);
    const double turnCos = std::cos(w), turnSin = std::sin(w);
    const double amp = amplitudes[h];
    for (int start = 0; start < frames; start += kExactEvery) {
      double c = std::cos(w * start + phase), s = std::sin(w * start + phase);
      const int end = std::min(frames, start + kExactEvery);
      for (int i = start; i < end; ++i) {
        out[static_cast<size_t>(i)] += static_cast<float>(amp * s);
        const double next = s * turnCos + c * turnSin;
        c = c * turnCos - s * turnSin;
        s = next;
      }
    }
  }
  return out;
}

}  // namespace cabin::synth
