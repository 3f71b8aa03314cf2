// The mixer on its own: resampling, looping, gain, the global pause and streams, pulled in blocks the
// way the sound device pulls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "AudioTestClips.h"
#include "cabin/audio/AudioStream.h"
#include "cabin/audio/Mixer.h"

using namespace cabin;
using audiotest::ConstantClip;
using audiotest::RampClip;

namespace {

// One second at 48 kHz is 187.5 of these blocks, so a one-second sound ends in the middle of a
// block.
constexpr int kBlock = 256;
constexpr float kBus = Mixer::kBusGain;  // what reaches the output of a sum below the limiter's knee

// Pulls blocks until the voice stops; returns the frames heard (the output frames that carried sound).
long long FramesUntilStopped(Mixer& mixer, int voice, long long limit) {
  std::vector<float> out(kBlock * Mixer::kChannels);
  long long heard = 0;
  for (long long pulled = 0; pulled < limit && mixer.IsPlaying(voice); pulled += kBlock) {
    mixer.Mix(out.data(), kBlock);
    for (int i = 0; i < kBlock; ++i)
      if (out[static_cast<size_t>(i * 2)] != 0.0f) ++heard;
  }
  return heard;
}

// Each clip lasts one second at its own rate, so the rate cancels out and the expected count is
// 48000 / pitch: 1.5 gives 32000, and a 24 kHz clip at pitch 1 still gives 48000.
struct PitchCase {
  float pitch;
  int clipRate;
  long long expectedFrames;  // output frames at 48 kHz
};

class MixerPitchTest : public ::testing::TestWithParam<PitchCase> {};

TEST_P(MixerPitchTest, OneShotLastsItsLengthDividedByPitch) {
  const PitchCase c = GetParam();
  Mixer mixer;
  const int voice = mixer.Acquire();
  const auto clip = ConstantClip(c.clipRate, 0.5f, c.clipRate);  // one second at its own rate
  mixer.PlayClip(voice, clip.get(), {c.pitch, 1.0f, false});
  EXPECT_EQ(FramesUntilStopped(mixer, voice, 10 * 48000), c.expectedFrames);
  EXPECT_FALSE(mixer.IsPlaying(voice));
}

INSTANTIATE_TEST_SUITE_P(Resampling, MixerPitchTest,
                         ::testing::Values(PitchCase{1.0f, 48000, 48000}, PitchCase{2.0f, 48000, 24000},
                                           PitchCase{0.5f, 48000, 96000}, PitchCase{1.0f, 24000, 48000},
                                           PitchCase{1.5f, 48000, 32000}));

TEST(MixerTest, HalfPitchInterpolatesBetweenSamples) {
  Mixer mixer;
  const int voice = mixer.Acquire();
  const auto clip = RampClip(100);
  mixer.PlayClip(voice, clip.get(), {0.5f, 1.0f, false});
  std::vector<float> out(8 * 2);
  mixer.Mix(out.data(), 8);
  // Output frame i reads the clip at i / 2. Frame 3 stands at 1.5, between 0.01 and 0.02, and must
  // give 0.015; picking the nearest sample would give one of the two.
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(out[static_cast<size_t>(2 * i)], 0.005f * i * kBus, 1e-6f) << i;
  EXPECT_NEAR(mixer.Time(voice), 4.0 / 48000.0, 1e-12);
}

TEST(MixerTest, LoopKeepsPlayingAndWrapsItsPosition) {
  Mixer mixer;
  const int voice = mixer.Acquire();
  const auto clip = RampClip(1000);
  mixer.PlayClip(voice, clip.get(), {1.0f, 1.0f, true});
  std::vector<float> out(2500 * 2);
  mixer.Mix(out.data(), 2500);
  EXPECT_TRUE(mixer.IsPlaying(voice));
  // 2500 frames are two whole lengths and 500 more.
  EXPECT_NEAR(mixer.Time(voice), 500.0 / 48000.0, 1e-12);
  EXPECT_FLOAT_EQ(out[2 * 1000], 0.0f) << "back at the first sample after one length";
  EXPECT_NEAR(out[2 * 2100], 0.1f * kBus, 1e-6f);

  // Switching the loop off lets it run to its end and stop there.
  mixer.SetParams(voice, {1.0f, 1.0f, false});
  // From position 500, 499 frames reach 999, still inside the clip; the single frame after that
  // reaches the length, 1000, and ends the voice.
  mixer.Mix(out.data(), 499);
  EXPECT_TRUE(mixer.IsPlaying(voice));
  mixer.Mix(out.data(), 1);
  EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(MixerTest, VolumeAndMasterVolumeScaleTheOutput) {
  Mixer mixer;
  const auto clip = ConstantClip(48000, 0.5f);
  const int a = mixer.Acquire(), b = mixer.Acquire();
  mixer.PlayClip(a, clip.get(), {1.0f, 0.5f, false});
  mixer.PlayClip(b, clip.get(), {1.0f, 0.25f, false});
  constexpr int kRamp = Mixer::kRampFrames;
  std::vector<float> out(kRamp * 2);
  mixer.Mix(out.data(), 64);
  // 0.5 * 0.5 + 0.5 * 0.25 = 0.375, already at the first sample: a voice starts at its given
  // volume, and only later changes glide.
  EXPECT_FLOAT_EQ(out[0], 0.375f * kBus);
  EXPECT_FLOAT_EQ(out[1], 0.375f * kBus) << "a mono clip reaches both channels";

  mixer.SetMasterVolume(0.5f);
  mixer.Mix(out.data(), kRamp);  // the change glides over one ramp...
  EXPECT_GT(out[0], 0.1875f * kBus);
  EXPECT_NEAR(out[2 * (kRamp - 1)], 0.1875f * kBus, 1e-6f);
  mixer.Mix(out.data(), 64);  // ...and holds from then on
  EXPECT_FLOAT_EQ(out[0], 0.1875f * kBus);

  mixer.SetParams(a, {1.0f, 7.0f, false});  // out of range: taken as full volume
  mixer.SetMasterVolume(1.0f);
  mixer.Mix(out.data(), kRamp);
  mixer.Mix(out.data(), 64);
  // Voice a at full volume gives 0.5 and b still gives 0.125. The ramp block before this lets both
  // glides finish, so the value can be compared exactly.
  EXPECT_FLOAT_EQ(out[0], 0.625f * kBus);

  // A volume computed from a division by zero must not poison the whole mix.
  mixer.SetParams(b, {1.0f, std::numeric_limits<float>::quiet_NaN(), false});
  mixer.Mix(out.data(), kRamp);
  mixer.Mix(out.data(), 64);
  // Only a's 0.5 is left: a volume that is not a number counts as zero, and b falls silent.
  EXPECT_FLOAT_EQ(out[0], 0.5f * kBus);
}

// Three equal voices add up to each level in turn. The levels must stay in rising order, because
// each output is compared with the one before it to show that the limiter bends the sum instead of
// cutting it flat.
TEST(MixerTest, LoudSumBendsUnderFullScaleAndQuietOnesPassUntouched) {
  Mixer mixer;
  std::vector<float> out(16 * 2);
  float last = 0.0f;
  // Sums of the voices, before the bus gain brings them down by 6 dB.
  for (const float level : {1.0f, 1.5f, 1.8f, 2.4f, 5.4f}) {
    const auto clip = ConstantClip(4800, level / 3.0f);
    std::vector<int> voices;
    for (int i = 0; i < 3; ++i) {
      voices.push_back(mixer.Acquire());
      mixer.PlayClip(voices.back(), clip.get(), {});
    }
    mixer.Mix(out.data(), 16);
    // Up to 0.75 after the bus gain the sum must come through unchanged; above that only the
    // ceiling and the rising order are checked.
    if (level * kBus <= 0.75f) {
      EXPECT_NEAR(out[0], level * kBus, 1e-6f) << level;
    }
    EXPECT_LE(out[0], 1.0f) << level;
    EXPECT_GT(out[0], last) << "louder stays louder: " << level;
    last = out[0];
    // Without this the old voices would add to the next level's sum. It also comes before the
    // clip, handed over as a bare pointer, goes out of scope.
    for (const int v : voices) mixer.Release(v);
  }
  EXPECT_GT(last, 0.99f);
}

// What a change of one setting does to a steady full-level sound, pulled in the device's 1024-frame
// blocks with the change made between two blocks.
struct SettingStep {
  const char* what;
  // A plain function pointer is enough because the lambdas capture nothing; changes to the whole
  // mixer ignore the voice.
  void (*change)(Mixer& mixer, int voice);
};

// The largest difference between neighbouring output samples of the left channel.
float LargestJump(const std::vector<float>& out, float before) {
  float worst = 0.0f;
  for (size_t i = 0; i < out.size(); i += 2) {
    worst = std::max(worst, std::fabs(out[i] - before));
    before = out[i];
  }
  return worst;
}

TEST(MixerTest, NoSettingChangeStepsTheOutput) {
  const SettingStep steps[] = {
      {"volume up",
       [](Mixer& m, int v) {
         m.SetParams(v, {1.0f, 1.0f, true});
       }},
      {"volume to nothing",
       [](Mixer& m, int v) {
         m.SetParams(v, {1.0f, 0.0f, true});
       }},
      {"master volume down", [](Mixer& m, int) { m.SetMasterVolume(0.1f); }},
      {"pause", [](Mixer& m, int) { m.SetPaused(true); }},
      {"pitch up",
       [](Mixer& m, int v) {
         m.SetParams(v, {2.5f, 0.2f, true});
       }},
  };
  // A 100 Hz sine at full scale: its own steepest step is 2 pi 100 / 48000 of its height.
  std::vector<float> sine(480);
  // 480 samples are exactly one period, so the loop's seam adds no jump of its own.
  for (size_t i = 0; i < sine.size(); ++i)
    sine[i] = std::sin(2.0f * 3.14159265f * static_cast<float>(i) / 480.0f);
  const auto clip = AudioClip::Create("sine", 1, 48000, sine);
  const float ownStep = 2.0f * 3.14159265f / 480.0f * 2.5f * kBus;  // at the highest pitch used
  for (const SettingStep& step : steps) {
    // A new mixer for each case keeps one change from carrying over into the next.
    Mixer mixer;
    const int voice = mixer.Acquire();
    mixer.PlayClip(voice, clip.get(), {1.0f, 0.2f, true});
    std::vector<float> out(1024 * 2);
    mixer.Mix(out.data(), 1024);
    // Frame 1023 is sample 63 of the sine, at about 0.73 of its height. Near a zero crossing even
    // a sudden volume change would hardly show.
    const float last = out[2 * 1023];
    step.change(mixer, voice);
    mixer.Mix(out.data(), 1024);
    // A step of the setting would jump by up to 0.8 of the full height at once.
    EXPECT_LT(LargestJump(out, last), ownStep * 1.05f) << step.what;
  }
}

TEST(MixerTest, AFullScaleVoiceLeavesSixDecibelsOfHeadroom) {
  Mixer mixer;
  const auto clip = ConstantClip(4800, 1.0f);
  const int voice = mixer.Acquire();
  mixer.PlayClip(voice, clip.get(), {});
  std::vector<float> out(16 * 2);
  mixer.Mix(out.data(), 16);
  // Half of full scale is 20 * log10(0.5), or -6.02 dB.
  EXPECT_NEAR(20.0f * std::log10(out[0]), -6.02f, 0.01f);
}

TEST(MixerTest, GlobalPauseSilencesAndFreezesEveryVoice) {
  Mixer mixer;
  const auto clip = ConstantClip(48000, 0.5f);
  const int voice = mixer.Acquire();
  mixer.PlayClip(voice, clip.get(), {});
  std::vector<float> out(480 * 2);
  mixer.Mix(out.data(), 480);
  mixer.SetPaused(true);
  mixer.Mix(out.data(), 480);
  EXPECT_NEAR(out[0], 0.5f * kBus, 0.01f) << "it fades out rather than stops...";
  EXPECT_EQ(out[2 * Mixer::kRampFrames], 0.0f) << "...over one ramp";
  // 200 blocks are 96000 frames, twice the clip's length, so a voice that kept moving would have
  // ended.
  for (int i = 0; i < 200; ++i) mixer.Mix(out.data(), 480);  // longer than the clip
  EXPECT_TRUE(mixer.IsPlaying(voice));
  // The place still moves during the fade, so the ramp's frames count on top of the first 480.
  EXPECT_DOUBLE_EQ(mixer.Time(voice), (480.0 + Mixer::kRampFrames) / 48000.0) << "and stands where it faded";
  EXPECT_EQ(out[0], 0.0f);
  mixer.SetPaused(false);
  mixer.Mix(out.data(), 480);
  EXPECT_LT(out[0], 0.01f) << "it fades in again";
  EXPECT_FLOAT_EQ(out[2 * 479], 0.5f * kBus);
  // The fade-in also moves the place, from its first frame: 480 before the pause, the ramp, and
  // 480 now.
  EXPECT_DOUBLE_EQ(mixer.Time(voice), (960.0 + Mixer::kRampFrames) / 48000.0);
}

TEST(MixerTest, VoicePauseHoldsThePlaceAndReadsAsNotPlaying) {
  Mixer mixer;
  const auto clip = ConstantClip(48000, 0.5f);
  const int voice = mixer.Acquire();
  mixer.PlayClip(voice, clip.get(), {});
  std::vector<float> out(480 * 2);
  mixer.Mix(out.data(), 480);
  mixer.SetVoicePaused(voice, true);
  mixer.Mix(out.data(), 480);
  EXPECT_FALSE(mixer.IsPlaying(voice));
  // Still the first 480 frames: unlike the global pause, which reads as playing and moves on
  // through its fade, a voice's own pause adds nothing to its time.
  EXPECT_DOUBLE_EQ(mixer.Time(voice), 0.01);
  mixer.SetVoicePaused(voice, false);
  EXPECT_TRUE(mixer.IsPlaying(voice));
}

TEST(MixerTest, ZeroPitchFreezesSilentlyAndBadPitchIsZero) {
  Mixer mixer;
  const auto clip = ConstantClip(480, 0.5f);
  for (const float pitch : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
    const int voice = mixer.Acquire();
    mixer.PlayClip(voice, clip.get(), {pitch, 1.0f, false});
    std::vector<float> out(960 * 2);
    // Twice the clip's length, so a voice running at normal speed would have ended.
    mixer.Mix(out.data(), 960);
    EXPECT_TRUE(mixer.IsPlaying(voice)) << pitch;
    // A frozen voice adds nothing; holding its current sample would put a constant 0.5 into the
    // mix.
    EXPECT_EQ(out[0], 0.0f) << pitch;
    EXPECT_EQ(mixer.Time(voice), 0.0) << pitch;
    mixer.Release(voice);
  }
}

TEST(MixerTest, ReleasedVoiceIsSilentAndCanBeHandedOutAgain) {
  Mixer mixer;
  const auto clip = ConstantClip(48000, 0.5f);
  const int voice = mixer.Acquire();
  mixer.PlayClip(voice, clip.get(), {1.0f, 1.0f, true});
  mixer.Release(voice);
  EXPECT_EQ(mixer.voicesInUse(), 0);
  // Filled with ones, so the zero below shows that Mix writes silence rather than leaving the
  // buffer alone.
  std::vector<float> out(64 * 2, 1.0f);
  mixer.Mix(out.data(), 64);
  EXPECT_EQ(out[0], 0.0f);
  EXPECT_FALSE(mixer.IsPlaying(voice));
  // Stale calls on a released voice do nothing.
  mixer.PlayClip(voice, clip.get(), {});
  EXPECT_FALSE(mixer.IsPlaying(voice));
  // Numbers are reused, so an owner must forget a voice once it is released: the old number may
  // soon belong to another sound.
  EXPECT_EQ(mixer.Acquire(), voice);
}

TEST(MixerTest, RunsOutOfVoicesCleanly) {
  Mixer mixer;
  for (int i = 0; i < Mixer::kMaxVoices; ++i) ASSERT_GE(mixer.Acquire(), 0);
  EXPECT_EQ(mixer.Acquire(), -1);
  // A caller that got -1 can pass it on unchecked.
  mixer.PlayClip(-1, nullptr, {});
  EXPECT_FALSE(mixer.IsPlaying(-1));
}

TEST(MixerTest, EmptyClipEndsAtOnce) {
  Mixer mixer;
  const auto empty = AudioClip::Create("empty", 1, 48000, {});
  const int voice = mixer.Acquire();
  mixer.PlayClip(voice, empty.get(), {});
  // No block has been mixed yet: an empty clip is over as soon as it is started.
  EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(MixerTest, StreamPlaysWhatWasWrittenAndSilenceWhenDry) {
  Mixer mixer;
  AudioStream stream(2, 48000, 1024);
  std::vector<float> in;
  for (int i = 0; i < 100; ++i) {
    // Opposite signs left and right reveal swapped or merged channels.
    in.push_back(0.25f);
    in.push_back(-0.25f);
  }
  ASSERT_EQ(stream.Write(in), 100u);
  const int voice = mixer.Acquire();
  mixer.PlayStream(voice, &stream, {});
  std::vector<float> out(300 * 2);
  mixer.Mix(out.data(), 300);
  // The stream as written, then silence.
  EXPECT_FLOAT_EQ(out[0], 0.25f * kBus);
  EXPECT_FLOAT_EQ(out[1], -0.25f * kBus);
  EXPECT_FLOAT_EQ(out[2 * 99], 0.25f * kBus);
  EXPECT_EQ(out[2 * 100], 0.0f);
  EXPECT_EQ(out[2 * 299], 0.0f);
  EXPECT_TRUE(mixer.IsPlaying(voice)) << "a dry stream keeps playing";
  EXPECT_EQ(stream.framesRead(), 100u);
  // 300 output frames want 301 from the ring, one being read ahead, and 100 were there.
  EXPECT_EQ(stream.underrunFrames(), 201u) << "every frame wanted from the dry ring counts";

  ASSERT_EQ(stream.Write(in), 100u);
  mixer.Mix(out.data(), 10);
  EXPECT_FLOAT_EQ(out[2 * 1], 0.25f * kBus) << "picks up again when samples arrive";
}

TEST(MixerTest, GlobalPauseReadsStreamsOnUnheard) {
  Mixer mixer;
  AudioStream stream(1, 48000, 4096);
  const std::vector<float> in(1000, 0.5f);
  ASSERT_EQ(stream.Write(in), 1000u);
  const int voice = mixer.Acquire();
  mixer.PlayStream(voice, &stream, {});
  mixer.SetPaused(true);
  std::vector<float> out(500 * 2, 1.0f);
  // The second block overwrites this one, so the check for zeros covers only what follows the
  // fade.
  mixer.Mix(out.data(), Mixer::kRampFrames);  // the fade to silence
  mixer.Mix(out.data(), 500);
  for (float x : out) ASSERT_EQ(x, 0.0f);
  // Clips stand still under the global pause but streams read on; a ring nobody reads would fill
  // up and refuse its writer.
  EXPECT_GE(stream.framesRead(), 500u) << "the ring keeps draining in real time";
  mixer.SetPaused(false);
  mixer.Mix(out.data(), 100);
  EXPECT_GT(out[2 * 99], 0.0f) << "heard again once the pause lifts";
}

TEST(MixerTest, StreamAtAnotherRateIsResampled) {
  Mixer mixer;
  AudioStream stream(1, 24000, 4096);
  std::vector<float> in(4000, 0.5f);
  ASSERT_EQ(stream.Write(in), 4000u);
  const int voice = mixer.Acquire();
  mixer.PlayStream(voice, &stream, {});
  std::vector<float> out(4800 * 2);
  mixer.Mix(out.data(), 4800);
  // 0.1 s at 48 kHz takes 0.1 s of the 24 kHz stream (plus the frame read ahead).
  EXPECT_EQ(stream.framesRead(), 2401u);
  EXPECT_FLOAT_EQ(out[2 * 4799], 0.5f * kBus);
  // The time counts the stream's own seconds; the tolerance is 2.4 frames at 24 kHz, enough to
  // cover the frame read ahead.
  EXPECT_NEAR(mixer.Time(voice), 0.1, 1e-4);
}

}  // namespace
