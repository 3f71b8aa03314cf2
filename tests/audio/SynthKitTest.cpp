// The engine's sound-building blocks.
#include <gtest/gtest.h>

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
