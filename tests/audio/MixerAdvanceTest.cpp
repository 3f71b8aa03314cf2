// A headless run with nobody listening advances the mixer without working out samples. What the game
// can see of its sounds (playing or not, how far along) and what is heard once someone listens again
// must be exactly what a real mix would have left.
#include <gtest/gtest.h>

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
                             {{400, 1, {0.0f, 1.0f, false}}, {1200, 1, {1.0f, 1.0f, false}}, {800, -1, {}}}}),
    [](const ::testing::TestParamInfo<Script>& info) { return std::string(info.param.name); });

}  // namespace
