// The game's synthesised sounds: their lengths, that loops join without a click, that they are the same on
// every run, and that they stay inside full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <thread>
#include <vector>

#include "scenes/sound/GameSounds.h"
#include "scenes/sound/SoundBank.h"

using namespace cabin;

namespace {

struct SoundCase {
  Sound sound;
  const char* name;
  double seconds;
  int channels;
  bool loops;
};

const SoundCase kSounds[] = {
    {Sound::Engine, "Engine", 1.0, 1, true},     {Sound::CabinEngine, "CabinEngine", 1.0, 1, true},
    {Sound::Wind, "Wind", 4.0, 2, true},         {Sound::GearShift, "GearShift", 0.15, 1, false},
    {Sound::Impact, "Impact", 0.9, 1, false},    {Sound::Scrape, "Scrape", 2.0, 1, true},
    {Sound::Static, "Static", 2.0, 2, true},     {Sound::Servo, "Servo", 1.0, 1, true},
    {Sound::UiClick, "UiClick", 0.04, 1, false}, {Sound::UiConfirm, "UiConfirm", 0.16, 1, false},
};

class GameSoundTest : public ::testing::TestWithParam<SoundCase> {};

TEST_P(GameSoundTest, HasItsLengthAndFormatAndStaysInFullScale) {
  const SoundCase c = GetParam();
  const AudioClipPtr clip = SoundBank::Get(c.sound);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->sampleRate(), 48000);
  EXPECT_EQ(clip->channels(), c.channels);
  EXPECT_EQ(clip->frames(), std::lround(c.seconds * 48000));
  EXPECT_DOUBLE_EQ(clip->length(), c.seconds);
  float peak = 0.0f;
  double energy = 0.0;
  for (float s : clip->samples()) {
    ASSERT_TRUE(std::isfinite(s));
    peak = std::max(peak, std::fabs(s));
    energy += static_cast<double>(s) * s;
  }
  EXPECT_LE(peak, 0.95f);
  EXPECT_GT(std::sqrt(energy / static_cast<double>(clip->samples().size())), 0.02) << "audibly loud";
}

// The step from a loop's last sample back to its first is no bigger than the steps inside it: a clip
// that does not join shows one large jump there, heard as a click on every repeat.
TEST_P(GameSoundTest, LoopsJoinWithoutAClickAndOneShotsEndInSilence) {
  const SoundCase c = GetParam();
  const AudioClipPtr clip = SoundBank::Get(c.sound);
  const int64_t n = clip->frames();
  for (int ch = 0; ch < clip->channels(); ++ch) {
    if (!c.loops) {
      EXPECT_NEAR(clip->Sample(n - 1, ch), 0.0f, 1e-3f);
      continue;
    }
    std::vector<float> steps;
    for (int64_t i = 1; i < n; ++i) steps.push_back(std::fabs(clip->Sample(i, ch) - clip->Sample(i - 1, ch)));
    std::sort(steps.begin(), steps.end());
    const float typical = steps[steps.size() * 99 / 100];
    const float join = std::fabs(clip->Sample(0, ch) - clip->Sample(n - 1, ch));
    EXPECT_LE(join, typical) << "channel " << ch;
  }
}

INSTANTIATE_TEST_SUITE_P(Sounds, GameSoundTest, ::testing::ValuesIn(kSounds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameSoundsTest, SameSoundOnEveryRunAndOneSharedCopy) {
  const AudioClipPtr a = GameSounds::Impact(), b = GameSounds::Impact();
  EXPECT_EQ(a->samples(), b->samples());
  EXPECT_EQ(GameSounds::StaticNoise()->samples(), GameSounds::StaticNoise()->samples());
  EXPECT_EQ(SoundBank::Get(Sound::Wind), SoundBank::Get(Sound::Wind));
}

// Sounds are made on the start-up worker while the game asks for them from its own threads: every
// asker gets the one shared copy, and it is exactly the sound made here and now.
TEST(GameSoundsTest, SoundsMadeBesideStartUpAreTheSameSoundsAndShared) {
  SoundBank::StartPreloading();
  constexpr size_t kAskers = 4;
  std::array<std::array<AudioClipPtr, std::size(kSounds)>, kAskers> got;
  std::vector<std::thread> askers;
  for (size_t t = 0; t < kAskers; ++t)
    askers.emplace_back([&got, t] {
      for (size_t i = 0; i < std::size(kSounds); ++i) {
        const size_t k = (i + t * 3) % std::size(kSounds);  // each asker starts somewhere else
        got[t][k] = SoundBank::Get(kSounds[k].sound);
      }
    });
  for (std::thread& a : askers) a.join();
  for (size_t k = 0; k < std::size(kSounds); ++k)
    for (size_t t = 1; t < kAskers; ++t) EXPECT_EQ(got[t][k], got[0][k]) << kSounds[k].name;
  EXPECT_EQ(got[0][4]->samples(), GameSounds::Impact()->samples());
  EXPECT_EQ(got[0][2]->samples(), GameSounds::WindNoise()->samples());
  EXPECT_EQ(got[0][0]->samples(), GameSounds::EngineTone()->samples());
}

TEST(GameSoundsTest, EngineToneRepeatsExactlyWithItsFiringFrequency) {
  // Whole cycles of the base in the loop: sample i and i + one period match closely everywhere but
  // in the rasp, so the tone is periodic and its pitch is what the source's pitch scales.
  const AudioClipPtr clip = SoundBank::Get(Sound::Engine);
  const int period = static_cast<int>(48000 / GameSounds::kEngineBaseHz * 2);  // two firings, one half order
  double diff = 0.0, power = 0.0;
  for (int i = 0; i + period < clip->frames(); ++i) {
    const double d = clip->Sample(i + period, 0) - clip->Sample(i, 0);
    diff += d * d;
    power += clip->Sample(i, 0) * clip->Sample(i, 0);
  }
  EXPECT_LT(diff / power, 0.25);
}

}  // namespace
