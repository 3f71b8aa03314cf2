// A headless run with nobody listening advances the mixer without working out samples. What the game
// can see of its sounds (playing or not, how far along) and what is heard once someone listens again
// must be exactly what a real mix would have left.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AudioTestClips.h"
#include "cabin/audio/Mixer.h"

using namespace cabin;

namespace {

struct Step {
  int frames;          // pulled before the change below
  int voice;           // which voice the change touches; -1 none
  Mixer::Params set;   // new settings for it (a glide from where it is)
  bool pause = false;  // the global pause from this step on
};

struct Script {
  const char* name;
  std::vector<Step> steps;
};

class MixerAdvanceTest : public ::testing::TestWithParam<Script> {};

TEST_P(MixerAdvanceTest, LeavesEveryVoiceWhereAMixWould) {
  const auto loop = audiotest::RampClip(1000);
  const auto once = audiotest::ConstantClip(30000, 0.25f);
  const auto menu = audiotest::RampClip(7000);
  Mixer mixed, advanced;
  int voices[3] = {};
  for (Mixer* m : {&mixed, &advanced}) {
    for (int& v : voices) v = m->Acquire();
    m->PlayClip(voices[0], loop.get(), {1.3f, 0.8f, true});
    m->PlayClip(voices[1], once.get(), {0.7f, 1.0f, false});
    m->PlayClip(voices[2], menu.get(), {1.0f, 0.5f, false, true});
  }
  std::vector<float> out(4096 * Mixer::kChannels);
  for (const Step& s : GetParam().steps) {
    for (int left = s.frames; left > 0; left -= 4096) {
      const int n = left < 4096 ? left : 4096;
      mixed.Mix(out.data(), n);
      advanced.Advance(n);
    }
    for (Mixer* m : {&mixed, &advanced}) {
      m->SetPaused(s.pause);
      if (s.voice >= 0) m->SetParams(voices[s.voice], s.set);
    }
    for (int v : voices) {
      EXPECT_EQ(mixed.IsPlaying(v), advanced.IsPlaying(v)) << "voice " << v;
      EXPECT_EQ(mixed.Time(v), advanced.Time(v)) << "voice " << v;
    }
  }
  // Listening again: the same samples, so the glides and the pause fade stood where they would.
  std::vector<float> a(2000 * Mixer::kChannels), b(a.size());
  mixed.Mix(a.data(), 2000);
  advanced.Mix(b.data(), 2000);
  EXPECT_EQ(a, b);
}

// The plain sum the mixer's closed forms stand for: a clip voice stepped one sample at a time, its
// speed gliding in a straight line over a ramp after each change.
struct SteppedVoice {
  double length;
  bool loop;
  double from, target;
  int left = 0;
  double position = 0.0;
  bool playing = true;

  double Speed() const {
    return left > 0 ? from + (target - from) * (Mixer::kRampFrames - left) / Mixer::kRampFrames : target;
  }
  void Aim(double t) {
    if (t == target) return;
    from = Speed();
    target = t;
    left = Mixer::kRampFrames;
  }
  void Step(int frames) {
    for (int i = 0; i < frames && playing; ++i) {
      if (left > 0) --left;
      const double speed = Speed();
      if (speed <= 0.0) continue;
      position += speed;
      if (position < length) continue;
      if (loop) {
        position = std::fmod(position, length);
      } else {
        playing = false;
        position = 0.0;
      }
    }
  }
};

// Mixed in the device's blocks, a voice is where the sample-by-sample sum puts it: within a
// ten-thousandth of a frame, where a glide one sample too long or short is off by a few thousandths
// and a wrong wrap by a whole sample or more; and it ends on the same sample.
TEST_P(MixerAdvanceTest, VoicesGoWhereStepByStepSumsTakeThem) {
  const auto loop = audiotest::RampClip(1000);
  const auto once = audiotest::ConstantClip(30000, 0.25f);
  Mixer mixer;
  const int voices[2] = {mixer.Acquire(), mixer.Acquire()};
  mixer.PlayClip(voices[0], loop.get(), {1.3f, 0.8f, true});
  mixer.PlayClip(voices[1], once.get(), {0.7f, 1.0f, false});
  SteppedVoice stepped[2] = {{1000.0, true, 1.3f, 1.3f}, {30000.0, false, 0.7f, 0.7f}};
  std::vector<float> out(1024 * Mixer::kChannels);
  for (const Step& s : GetParam().steps) {
    for (int left = s.frames; left > 0; left -= 1024) {
      const int n = left < 1024 ? left : 1024;
      mixer.Mix(out.data(), n);
      for (SteppedVoice& v : stepped) v.Step(n);
      for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(mixer.IsPlaying(voices[i]), stepped[i].playing) << "voice " << i;
        EXPECT_NEAR(mixer.Time(voices[i]) * 48000.0, stepped[i].position, 1e-4) << "voice " << i;
      }
    }
    if (s.voice >= 0 && s.voice < 2) {
      mixer.SetParams(voices[s.voice], s.set);
      stepped[s.voice].loop = s.set.loop;
      stepped[s.voice].Aim(s.set.pitch);
    }
  }
}

// Where nothing changes, how a run is cut into blocks does not move a voice by a single bit.
TEST(MixerBlocksTest, TheBlockSizeDoesNotMoveAVoice) {
  const auto loop = audiotest::RampClip(1000);
  const auto once = audiotest::ConstantClip(30000, 0.25f);
  std::vector<double> places[3];
  const int blocks[3] = {1, 160, 4000};  // 160: the glide spans blocks
  for (int b = 0; b < 3; ++b) {
    Mixer mixer;
    const int a = mixer.Acquire(), c = mixer.Acquire();
    mixer.PlayClip(a, loop.get(), {1.37f, 0.8f, true});
    mixer.PlayClip(c, once.get(), {0.93f, 1.0f, false});
    std::vector<float> out(4000 * Mixer::kChannels);
    mixer.Mix(out.data(), 100);  // both start, then one glides
    mixer.SetParams(a, {0.41f, 0.8f, true});
    for (int pulled = 0; pulled < 36000; pulled += blocks[b]) mixer.Mix(out.data(), blocks[b]);
    places[b] = {mixer.Time(a), mixer.Time(c), mixer.IsPlaying(c) ? 1.0 : 0.0};
  }
  EXPECT_EQ(places[0], places[1]);
  EXPECT_EQ(places[0], places[2]);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, MixerAdvanceTest,
    ::testing::Values(Script{"PlainBlocks", {{800, -1, {}}, {800, -1, {}}, {1600, -1, {}}}},
                      Script{"GlidesMidBlock",
                             {{300, 0, {2.0f, 0.2f, true}}, {157, 1, {1.9f, 0.6f, false}}, {900, -1, {}}}},
                      Script{"OneShotsEnd", {{20000, -1, {}}, {30000, -1, {}}, {5000, -1, {}}}},
                      Script{"PauseFadesAndHolds",
                             {{500, -1, {}, true},
                              {100, -1, {}, true},
                              {4000, -1, {}, true},
                              {700, -1, {}, false},
                              {300, -1, {}}}},
                      Script{"FrozenVoice",
                             {{400, 1, {0.0f, 1.0f, false}}, {1200, 1, {1.0f, 1.0f, false}}, {800, -1, {}}}},
                      Script{"GlidesAcrossWrapsAndTheEnd",
                             {{900, 0, {7.5f, 0.8f, true}},
                              {130, 0, {0.05f, 0.8f, true}},
                              {100, 0, {3.0f, 0.8f, true}},
                              {42000, 1, {1.9f, 1.0f, false}},
                              {200, 1, {0.3f, 1.0f, false}},
                              {4000, -1, {}}}},
                      Script{"LoopLetGoRunsToItsEnd", {{700, 0, {1.1f, 1.0f, false}}, {2000, -1, {}}}}),
    [](const ::testing::TestParamInfo<Script>& info) { return std::string(info.param.name); });

}  // namespace
