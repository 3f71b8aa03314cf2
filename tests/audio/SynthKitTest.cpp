// The engine's sound-building blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cabin/audio/SynthKit.h"

using namespace cabin;

namespace {

TEST(SynthKitTest, FoldedLoopCarriesOnFromItsLastSampleIntoItsFirst) {
  std::vector<float> signal(150);
  for (size_t i = 0; i < signal.size(); ++i) signal[i] = static_cast<float>(i);
  const std::vector<float> loop = synth::FoldIntoLoop(signal, 100, 50);
  ASSERT_EQ(loop.size(), 100u);
  EXPECT_EQ(loop[0], 100.0f) << "the first sample is the one that followed the last";
  EXPECT_EQ(loop[99], 99.0f);
  EXPECT_EQ(loop[50], 50.0f) << "past the fade the signal is untouched";
}

}  // namespace

namespace {

// Harmonics are made without a sine per sample; over a long clip they must still be the plain sum of
// sines, with the phases the same seed gives.
TEST(SynthKitTest, HarmonicsAreTheSumOfTheirSinesOverALongClip) {
  const std::vector<float> amps = {0.5f, 0.0f, 0.25f, 0.125f, 0.3f, 0.05f, 0.2f, 0.1f};
  constexpr int kFrames = 3 * 48000;
  constexpr double kBase = 97.3;
  synth::Noise made(7), expected(7);
  const std::vector<float> out = synth::Harmonics(kBase, amps, kFrames, made);
  std::vector<double> phases;
  for (size_t h = 0; h < amps.size(); ++h) phases.push_back(expected.Range(0.0, synth::kTau));
  double worst = 0.0;
  for (int i = 0; i < kFrames; ++i) {
    double sum = 0.0;
    for (size_t h = 0; h < amps.size(); ++h)
      sum +=
          amps[h] * std::sin(synth::kTau * kBase * static_cast<double>(h + 1) / synth::kRate * i + phases[h]);
    worst = std::max(worst, std::fabs(sum - out[static_cast<size_t>(i)]));
  }
  EXPECT_LT(worst, 1e-6);
  EXPECT_EQ(made.NextBits(), expected.NextBits()) << "one phase drawn per harmonic";
}

}  // namespace
