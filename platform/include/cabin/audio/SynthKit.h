#pragma once
// Building blocks for sounds made from code: a seeded noise source of its own (the engine's random
// source stays untouched, so making sounds never shifts a seeded run), simple filters, and the helpers
// that make a loop join without a click. A game's sound recipes are built from these.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace cabin::synth {

constexpr double kRate = 48000.0;
constexpr double kTau = 2.0 * std::numbers::pi;

// xorshift64*: fast, good enough for noise, and identical on every machine.
class Noise {
 public:
  explicit Noise(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    if (state_ == 0) state_ = 1;
  }
  uint64_t NextBits() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
  }
  // Uniform in [0, 1).
  double Unit() { return static_cast<double>(NextBits() >> 11) * (1.0 / 9007199254740992.0); }
  // Uniform in [-1, 1).
  float White() { return static_cast<float>(Unit() * 2.0 - 1.0); }
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }

 private:
  uint64_t state_;
};

class OnePoleLowPass {
 public:
  explicit OnePoleLowPass(double cutoffHz)
      : a_(static_cast<float>(1.0 - std::exp(-kTau * cutoffHz / kRate))) {}
  float Process(float x) { return y_ += a_ * (x - y_); }

 private:
  float a_;
  float y_ = 0.0f;
};

// Second-order filter (the usual cookbook forms).
class Biquad {
 public:
  static Biquad BandPass(double centreHz, double q) {
    const double w = kTau * centreHz / kRate, alpha = std::sin(w) / (2.0 * q), a0 = 1.0 + alpha;
    return Biquad(alpha / a0, 0.0, -alpha / a0, -2.0 * std::cos(w) / a0, (1.0 - alpha) / a0);
  }
  static Biquad LowPass(double cutoffHz, double q) {
    const double w = kTau * cutoffHz / kRate, alpha = std::sin(w) / (2.0 * q), c = std::cos(w),
                 a0 = 1.0 + alpha;
    return Biquad((1.0 - c) / 2.0 / a0, (1.0 - c) / a0, (1.0 - c) / 2.0 / a0, -2.0 * c / a0,
                  (1.0 - alpha) / a0);
  }
  static Biquad HighPass(double cutoffHz, double q) {
    const double w = kTau * cutoffHz / kRate, alpha = std::sin(w) / (2.0 * q), c = std::cos(w),
                 a0 = 1.0 + alpha;
    return Biquad((1.0 + c) / 2.0 / a0, -(1.0 + c) / a0, (1.0 + c) / 2.0 / a0, -2.0 * c / a0,
                  (1.0 - alpha) / a0);
  }
  float Process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
  }

 private:
  Biquad(double b0, double b1, double b2, double a1, double a2)
      : b0_(b0), b1_(b1), b2_(b2), a1_(a1), a2_(a2) {}
  double b0_, b1_, b2_, a1_, a2_;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

inline int Frames(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

// Turns loopFrames + fadeFrames of a non-repeating signal (one channel) into a loop of loopFrames: the
// tail that runs past the loop is faded into the head, so the loop's last sample flows into its first
// exactly as the original signal flowed on. Equal-power weights, since head and tail are unrelated.
std::vector<float> FoldIntoLoop(const std::vector<float>& signal, int loopFrames, int fadeFrames);

// Scales so the largest magnitude is peak (silence stays silence).
void Normalize(std::vector<float>& samples, float peak);

// Interleaves equal-length channels.
std::vector<float> Interleave(const std::vector<float>& left, const std::vector<float>& right);

// A sum of harmonics of baseHz over exactly `frames` samples: with a whole number of cycles of the
// base in the clip every harmonic repeats seamlessly. Amplitudes are per harmonic (index 0 = base);
// phases come from the noise source so the waveform has no sharp peak.
std::vector<float> Harmonics(double baseHz, const std::vector<float>& amplitudes, int frames, Noise& phases);

}  // namespace cabin::synth
