#include "scenes/sound/GameSounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "cabin/audio/SynthKit.h"

namespace {

using cabin::AudioClip;
using cabin::AudioClipPtr;

using cabin::synth::Biquad;
using cabin::synth::Frames;
using cabin::synth::kRate;
using cabin::synth::kTau;
using cabin::synth::Noise;
using cabin::synth::OnePoleLowPass;

constexpr int kWarmup = 4800;  // 0.1 s run through the filters before keeping anything
constexpr int kLoopFade = 2400;

template <typename Next>
std::vector<float> Run(int frames, Next&& next) {
  for (int i = 0; i < kWarmup; ++i) next();
  std::vector<float> out(static_cast<size_t>(frames));
  for (float& s : out) s = next();
  return out;
}

// A loop of loopFrames made from a noise recipe that does not repeat by itself.
template <typename Next>
std::vector<float> NoiseLoop(int loopFrames, Next&& next) {
  return cabin::synth::FoldIntoLoop(Run(loopFrames + kLoopFade, next), loopFrames, kLoopFade);
}

double Seconds(int i) { return static_cast<double>(i) / kRate; }

// A random level that jumps every few milliseconds and is smoothed: the roughness of grinding and
// crunching.
class RoughLevel {
 public:
  RoughLevel(uint64_t seed, double minMs, double maxMs, float lo, float smoothHz)
      : noise_(seed), minMs_(minMs), maxMs_(maxMs), lo_(lo), smooth_(smoothHz) {}
  float Next() {
    if (--left_ <= 0) {
      left_ = static_cast<int>(noise_.Range(minMs_, maxMs_) * kRate / 1000.0);
      target_ = lo_ + (1.0f - lo_) * static_cast<float>(noise_.Unit());
    }
    return smooth_.Process(target_);
  }

 private:
  Noise noise_;
  double minMs_, maxMs_;
  float lo_;
  OnePoleLowPass smooth_;
  int left_ = 0;
  float target_ = 1.0f;
};

AudioClipPtr Mono(const char* name, std::vector<float> samples, float peak) {
  cabin::synth::Normalize(samples, peak);
  return AudioClip::Create(name, 1, 48000, std::move(samples));
}

AudioClipPtr Stereo(const char* name, std::vector<float> left, std::vector<float> right, float peak) {
  std::vector<float> both = cabin::synth::Interleave(left, right);
  cabin::synth::Normalize(both, peak);
  return AudioClip::Create(name, 2, 48000, std::move(both));
}

// Brings a one-shot down to silence over its last fadeSeconds.
void FadeOut(std::vector<float>& s, double fadeSeconds) {
  const int n = static_cast<int>(s.size()), fade = std::min(n, Frames(fadeSeconds));
  for (int i = 0; i < fade; ++i)
    s[static_cast<size_t>(n - fade + i)] *=
        static_cast<float>(0.5 + 0.5 * std::cos(std::numbers::pi * (i + 1) / fade));
}

// A partial that starts at onset and dies away with time constant tau.
void AddRing(std::vector<float>& s, double onset, double hz, double tau, double amp) {
  const int start = Frames(onset);
  const int end = std::min(static_cast<int>(s.size()), start + Frames(tau * 7.0));
  for (int i = std::max(start, 0); i < end; ++i) {
    const double t = Seconds(i - start);
    const double attack = std::min(1.0, t / 0.0005);
    s[static_cast<size_t>(i)] +=
        static_cast<float>(amp * attack * std::exp(-t / tau) * std::sin(kTau * hz * t));
  }
}

// A burst of filtered noise that starts at onset and decays with tau.
void AddBurst(std::vector<float>& s, Noise& noise, Biquad filter, double onset, double tau, double amp) {
  const int start = Frames(onset);
  const int end = std::min(static_cast<int>(s.size()), start + Frames(tau * 7.0));
  for (int i = std::max(start, 0); i < end; ++i) {
    const double t = Seconds(i - start);
    s[static_cast<size_t>(i)] += static_cast<float>(amp * std::exp(-t / tau)) * filter.Process(noise.White());
  }
}

}  // namespace

AudioClipPtr GameSounds::EngineTone() {
  const int n = Frames(1.0);
  Noise noise(101);
  // Falling harmonics with a hump around 450 Hz where an exhaust resonates.
  std::vector<float> amps(24);
  for (size_t k = 0; k < amps.size(); ++k) {
    const double hz = kEngineBaseHz * static_cast<double>(k + 1);
    amps[k] = static_cast<float>(std::pow(k + 1.0, -0.9) *
                                 (1.0 + 0.8 * std::exp(-std::pow((hz - 450.0) / 220.0, 2))));
  }
  std::vector<float> tone = cabin::synth::Harmonics(kEngineBaseHz, amps, n, noise);
  // Uneven cylinders: odd half orders of the firing frequency.
  std::vector<float> halfAmps(16, 0.0f);
  for (size_t k = 0; k < halfAmps.size(); k += 2) halfAmps[k] = 0.22f / static_cast<float>(k + 1);
  const std::vector<float> rough = cabin::synth::Harmonics(kEngineBaseHz / 2.0, halfAmps, n, noise);
  Biquad band = Biquad::BandPass(900.0, 0.7);
  Noise hiss(102);
  const std::vector<float> rasp = NoiseLoop(n, [&] { return band.Process(hiss.White()); });
  for (int i = 0; i < n; ++i) {
    // Combustion noise comes in pulses, one per firing; the pulse repeats with the loop.
    const double pulse = std::pow(0.5 + 0.5 * std::cos(kTau * kEngineBaseHz * Seconds(i)), 4.0);
    const size_t j = static_cast<size_t>(i);
    tone[j] += rough[j] + static_cast<float>(0.9 * (0.25 + 0.75 * pulse)) * rasp[j];
  }
  return Mono("engine", std::move(tone), 0.8f);
}

AudioClipPtr GameSounds::CabinEngineTone() {
  const int n = Frames(1.0);
  Noise noise(201);
  std::vector<float> amps(12);
  for (size_t k = 0; k < amps.size(); ++k) amps[k] = static_cast<float>(std::pow(k + 1.0, -1.8));
  std::vector<float> tone = cabin::synth::Harmonics(kCabinEngineBaseHz, amps, n, noise);
  OnePoleLowPass lp1(140.0), lp2(140.0);
  Noise rumbleNoise(202);
  const std::vector<float> rumble =
      NoiseLoop(n, [&] { return lp2.Process(lp1.Process(rumbleNoise.White())); });
  for (size_t i = 0; i < tone.size(); ++i) tone[i] += 6.0f * rumble[i];
  return Mono("cabin engine", std::move(tone), 0.8f);
}

AudioClipPtr GameSounds::WindNoise() {
  const int n = Frames(4.0);
  auto channel = [n](uint64_t seed, double gustPhase) {
    Noise noise(seed);
    Biquad roar = Biquad::LowPass(900.0, 0.7);
    Biquad whistle = Biquad::BandPass(350.0, 2.0);
    std::vector<float> s = NoiseLoop(n, [&] {
      const float w = noise.White();
      return roar.Process(w) + 0.5f * whistle.Process(w);
    });
    // Gusts of one and three cycles per loop, so they repeat with it.
    for (int i = 0; i < n; ++i) {
      const double t = Seconds(i);
      s[static_cast<size_t>(i)] *= static_cast<float>(0.75 + 0.15 * std::sin(kTau * 0.25 * t + gustPhase) +
                                                      0.1 * std::sin(kTau * 0.75 * t + 2.0 * gustPhase));
    }
    return s;
  };
  return Stereo("wind", channel(301, 0.0), channel(302, 1.7), 0.7f);
}

// A lever going through its gate: a dull knock and the softer one of the gear engaging, not a
// crackle (bursts band-limited well below the hiss region, so no sample jumps far from the last).
AudioClipPtr GameSounds::GearShiftClick() {
  std::vector<float> s(static_cast<size_t>(Frames(0.15)), 0.0f);
  Noise noise(401);
  AddBurst(s, noise, Biquad::BandPass(1300.0, 1.2), 0.0, 0.002, 0.5);
  AddRing(s, 0.0, 150.0, 0.02, 0.8);
  AddRing(s, 0.0, 330.0, 0.012, 0.4);
  AddBurst(s, noise, Biquad::BandPass(1600.0, 1.2), 0.055, 0.0015, 0.3);
  AddRing(s, 0.055, 210.0, 0.015, 0.3);
  FadeOut(s, 0.01);
  return Mono("gear shift", std::move(s), 0.55f);
}

// A crash: heavy and short. The crash screen opens when it has played, so it says what happened in
// under a second: a deep body thud whose pitch sinks as the panel gives, a crunch, a little bent metal
// and glass, and no long tail of debris.
AudioClipPtr GameSounds::Impact() {
  const int n = Frames(0.9);
  std::vector<float> s(static_cast<size_t>(n), 0.0f);
  Noise noise(501);
  double phase = 0.0;
  for (int i = 0; i < Frames(0.8); ++i) {
    const double t = Seconds(i);
    phase += kTau * (38.0 + 55.0 * std::exp(-t / 0.04)) / kRate;
    const double attack = std::min(1.0, t / 0.002);
    s[static_cast<size_t>(i)] += static_cast<float>(1.3 * attack * std::exp(-t / 0.16) * std::sin(phase));
  }
  // Crunch: two bands of noise, roughened, dying within a few tenths of a second.
  Biquad low = Biquad::BandPass(600.0, 0.6), high = Biquad::BandPass(2000.0, 1.0);
  RoughLevel grit(502, 4.0, 15.0, 0.25f, 150.0f);
  for (int i = 0; i < Frames(0.8); ++i) {
    const double t = Seconds(i);
    const double env = std::min(1.0, t / 0.003) * std::exp(-t / 0.13);
    const float w = noise.White();
    s[static_cast<size_t>(i)] +=
        static_cast<float>(1.5 * env) * grit.Next() * (low.Process(w) + 0.6f * high.Process(w));
  }
  AddRing(s, 0.0, 380.0, 0.2, 0.12);
  AddRing(s, 0.0, 910.0, 0.15, 0.08);
  // Glass: a short shatter and a few shards, all early.
  AddBurst(s, noise, Biquad::BandPass(4000.0, 0.9), 0.005, 0.05, 0.6);
  for (int k = 0; k < 16; ++k) {
    const double u = noise.Unit();
    const double onset = 0.01 + 0.4 * u * u;
    const double amp = 0.16 * (1.0 - onset) * noise.Range(0.4, 1.0);
    AddRing(s, onset, noise.Range(2500.0, 6000.0), noise.Range(0.01, 0.04), amp);
  }
  FadeOut(s, 0.12);
  return Mono("impact", std::move(s), 0.9f);
}

AudioClipPtr GameSounds::Scrape() {
  const int n = Frames(2.0);
  Noise noise(601);
  Biquad grind = Biquad::BandPass(1200.0, 1.2), screech = Biquad::BandPass(3100.0, 4.0);
  RoughLevel rough(602, 5.0, 25.0, 0.4f, 60.0f);
  std::vector<float> s = NoiseLoop(n, [&] {
    const float w = noise.White();
    return rough.Next() * (grind.Process(w) + 0.6f * screech.Process(w));
  });
  for (int i = 0; i < n; ++i)  // judder of 22 cycles per loop
    s[static_cast<size_t>(i)] *= static_cast<float>(0.85 + 0.15 * std::sin(kTau * 11.0 * Seconds(i)));
  return Mono("scrape", std::move(s), 0.7f);
}

AudioClipPtr GameSounds::StaticNoise() {
  const int n = Frames(2.0);
  auto channel = [n](uint64_t seed) {
    Noise noise(seed);
    Biquad hp = Biquad::HighPass(250.0, 0.7), lp = Biquad::LowPass(5500.0, 0.7);
    RoughLevel swirl(seed + 1, 40.0, 120.0, 0.7f, 12.0f);
    OnePoleLowPass pop(2500.0);
    float crackle = 0.0f;
    return NoiseLoop(n, [&] {
      // Crackles: rare clicks that die within a millisecond.
      crackle *= 0.96f;
      if (noise.Unit() < 0.0015)
        crackle += static_cast<float>(noise.Range(0.5, 1.5)) * (noise.White() < 0 ? -1.0f : 1.0f);
      return swirl.Next() * lp.Process(hp.Process(noise.White())) + 0.6f * pop.Process(crackle);
    });
  };
  return Stereo("static", channel(701), channel(711), 0.6f);
}

AudioClipPtr GameSounds::ServoHum() {
  const int n = Frames(1.0);
  Noise noise(801);
  const std::vector<float> amps = {1.0f, 0.3f,  0.5f,  0.15f, 0.3f,  0.1f,
                                   0.2f, 0.06f, 0.12f, 0.04f, 0.08f, 0.03f};
  std::vector<float> s = cabin::synth::Harmonics(180.0, amps, n, noise);
  Biquad brushBand = Biquad::BandPass(2500.0, 1.5);
  Noise brushNoise(802);
  const std::vector<float> brush = NoiseLoop(n, [&] { return brushBand.Process(brushNoise.White()); });
  for (int i = 0; i < n; ++i) {
    const double t = Seconds(i);
    const double gears = 0.2 * std::sin(kTau * 720.0 * t) + 0.08 * std::sin(kTau * 1440.0 * t + 1.0);
    const double brushes = 0.5 * brush[static_cast<size_t>(i)] * (0.6 + 0.4 * std::sin(kTau * 180.0 * t));
    const double wobble = 0.9 + 0.1 * std::sin(kTau * 6.0 * t);
    s[static_cast<size_t>(i)] = static_cast<float>((s[static_cast<size_t>(i)] + gears + brushes) * wobble);
  }
  return Mono("servo", std::move(s), 0.6f);
}

AudioClipPtr GameSounds::UiClick() {
  std::vector<float> s(static_cast<size_t>(Frames(0.04)), 0.0f);
  Noise noise(901);
  AddRing(s, 0.0, 2400.0, 0.004, 1.0);
  AddBurst(s, noise, Biquad::HighPass(3000.0, 0.7), 0.0, 0.0008, 0.3);
  FadeOut(s, 0.005);
  return Mono("ui click", std::move(s), 0.5f);
}

AudioClipPtr GameSounds::UiConfirm() {
  std::vector<float> s(static_cast<size_t>(Frames(0.16)), 0.0f);
  const double blips[2][2] = {{0.0, 880.0}, {0.06, 1320.0}};
  for (const auto& blip : blips) {
    const int start = Frames(blip[0]);
    for (int i = 0; i < Frames(0.09) && start + i < static_cast<int>(s.size()); ++i) {
      const double t = Seconds(i);
      const double env = std::min(1.0, t / 0.003) * std::exp(-t / 0.025);
      s[static_cast<size_t>(start + i)] += static_cast<float>(env * std::sin(kTau * blip[1] * t));
    }
  }
  FadeOut(s, 0.01);
  return Mono("ui confirm", std::move(s), 0.5f);
}
