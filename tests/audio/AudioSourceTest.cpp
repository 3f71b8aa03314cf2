// Audio sources in a running engine: headless pulling, timing of one-shots, lifecycle and the global
// pause across scene loads.
#include <gtest/gtest.h>

#include <vector>

#include "AudioTestClips.h"
#include "cabin/Engine.h"
#include "cabin/Log.h"
#include "cabin/Scene.h"
#include "cabin/audio/Audio.h"
#include "cabin/audio/AudioSource.h"
#include "cabin/audio/AudioStream.h"
#include "cabin/audio/AudioSystem.h"

using namespace cabin;
using audiotest::ConstantClip;

namespace {

// Plays its source in its first Update, like game code reacting to an event.
struct PlayInFirstUpdate : Component {
  AudioSource* source = nullptr;
  bool done = false;
  void Update() override {
    // Play on a running source starts it over, so without the flag the clip would restart every
    // frame and never end.
    if (!done) source->Play();
    done = true;
  }
};

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSource& MakeSource(const char* name, AudioClipPtr clip, bool loop = false) {
    auto& s = CreateObject(name).AddComponent<AudioSource>();
    s.clip = std::move(clip);
    s.loop = loop;
    return s;
  }
  Mixer& mixer() { return engine.GetSystem<AudioSystem>()->mixer(); }
  Engine engine;
};

TEST_F(AudioSourceTest, HeadlessFramesPullExactlyTheirShareOfSamples) {
  AudioSystem* audio = engine.GetSystem<AudioSystem>();
  ASSERT_NE(audio, nullptr) << "every engine mixes, headless or not";
  engine.RunFrames(60);
  // One frame is 1/60 s, or 800 sample frames at 48000 a second; 60 of them give 48000.
  EXPECT_EQ(audio->pulledFrames(), 48000);
  // Frame times that do not divide evenly carry their fractions.
  for (int i = 0; i < 1000; ++i) engine.Frame(0.0137);
  // 0.0137 s is 657.6 sample frames. Dropping the fraction each time would total 657000 after 1000
  // frames; carrying it gives 657600.
  EXPECT_EQ(audio->pulledFrames(), 48000 + 657600);
}

TEST_F(AudioSourceTest, OneAndAHalfSecondClipStopsAfterNinetyFrames) {
  // A clip started in frame k is mixed from the end of frame k on; after frame k+89 it has had
  // 90 x 800 samples, all of it, and reads as stopped from then on.
  AudioSource& s = MakeSource("impact", ConstantClip(72000, 0.5f));
  // Play has to come from inside the first frame's Update, so that this frame's 800 samples
  // already count.
  auto& trigger = CreateObject("driver").AddComponent<PlayInFirstUpdate>();
  trigger.source = &s;
  engine.RunFrames(1);
  EXPECT_TRUE(s.isPlaying());
  engine.RunFrames(88);
  EXPECT_TRUE(s.isPlaying()) << "89 frames in";
  EXPECT_NEAR(s.time(), 89 * 800 / 48000.0, 1e-9);
  engine.RunFrames(1);
  EXPECT_FALSE(s.isPlaying()) << "90 frames in";
  // A clip that has run out reads as time 0, not as its length of 1.5 s.
  EXPECT_EQ(s.time(), 0.0);
}

TEST_F(AudioSourceTest, PitchWrittenDuringAFrameCountsForThatFramesSamples) {
  AudioSource& s = MakeSource("engine", ConstantClip(48000, 0.5f));
  s.Play();
  s.pitch = 2.0f;
  // At pitch 2 each frame uses up 1600 sample frames of the clip: 46400 after 29 frames, all 48000
  // after 30. A pitch fixed at the moment of Play would leave the clip half played.
  engine.RunFrames(29);
  EXPECT_TRUE(s.isPlaying());
  engine.RunFrames(1);
  EXPECT_FALSE(s.isPlaying()) << "one second at double speed is 30 frames";
}

TEST_F(AudioSourceTest, PlayRestartsAndStopStops) {
  AudioSource& s = MakeSource("gear", ConstantClip(4800, 0.5f));
  s.Play();
  engine.RunFrames(3);
  // Three frames are 2400 samples, 0.05 s. The second Play then goes back to the start with no
  // Stop in between.
  EXPECT_NEAR(s.time(), 0.05, 1e-9);
  s.Play();
  EXPECT_EQ(s.time(), 0.0);
  EXPECT_TRUE(s.isPlaying());
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  s.Play();
  s.Pause();
  // Ten frames are 8000 samples, more than the whole clip of 4800, so it could not play on
  // afterwards unless the pause held. No frame ran between Play and Pause, hence time 0 below.
  engine.RunFrames(10);
  EXPECT_FALSE(s.isPlaying());
  s.UnPause();
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(s.time(), 0.0);
}

TEST_F(AudioSourceTest, LoopingSourcePlaysOnAwakeAndKeepsGoing) {
  // The fields are filled in before EndBuild, so the source wakes with its clip and flags set and
  // is playing before any frame runs.
  engine.world().BeginBuild();
  AudioSource& s = MakeSource("wind", ConstantClip(4800, 0.5f), true);
  s.playOnAwake = true;
  engine.world().EndBuild();
  EXPECT_TRUE(s.isPlaying());
  engine.RunFrames(600);
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, DisabledDeactivatedOrDestroyedSourcesStopAndLeaveTheMixer) {
  AudioSource& a = MakeSource("a", ConstantClip(48000, 0.5f), true);
  AudioSource& b = MakeSource("b", ConstantClip(48000, 0.5f), true);
  AudioSource& c = MakeSource("c", ConstantClip(48000, 0.5f), true);
  a.Play();
  b.Play();
  c.Play();
  EXPECT_EQ(mixer().voicesInUse(), 3);
  a.SetEnabled(false);
  b.gameObject().SetActive(false);
  Destroy(c.gameObject());
  // Only a and b are asked, as they stop at once. The object of c lives until the end of the next
  // frame, and its reference must not be used after that.
  EXPECT_FALSE(a.isPlaying());
  EXPECT_FALSE(b.isPlaying());
  engine.RunFrames(2);  // c goes at the end of its frame, before that frame's samples are mixed
  EXPECT_EQ(mixer().voicesInUse(), 0);

  std::vector<float> heard;
  engine.GetSystem<AudioSystem>()->SetCapture(&heard);
  engine.RunFrames(1);
  // The capture points at a local vector, so it is taken off again right after the frame. One
  // frame gives 800 stereo pairs, 1600 floats.
  engine.GetSystem<AudioSystem>()->SetCapture(nullptr);
  ASSERT_EQ(heard.size(), 1600u);
  for (float x : heard) ASSERT_EQ(x, 0.0f);

  // Switched back on, a stopped source waits to be played again.
  a.SetEnabled(true);
  EXPECT_FALSE(a.isPlaying());
  a.Play();
  EXPECT_TRUE(a.isPlaying());
}

TEST_F(AudioSourceTest, PlayingWithoutAClipOrWhileOffDoesNothing) {
  SetLogQuiet(true);
  AudioSource& none = MakeSource("none", nullptr);
  none.Play();
  AudioSource& off = MakeSource("off", ConstantClip(4800, 0.5f));
  off.SetEnabled(false);
  off.Play();
  SetLogQuiet(false);
  EXPECT_FALSE(none.isPlaying());
  EXPECT_FALSE(off.isPlaying());
  EXPECT_EQ(mixer().voicesInUse(), 0);
}

TEST_F(AudioSourceTest, GlobalPauseFreezesSourcesAndOutlivesSceneLoads) {
  SceneManager::Register("AudioTestA", 130, [] {});
  SceneManager::Register("AudioTestB", 131, [] {
    auto& s = CreateObject("music").AddComponent<AudioSource>();
    s.clip = ConstantClip(48000, 0.5f);
    s.playOnAwake = true;
  });
  ASSERT_TRUE(engine.world().LoadNow(130));
  AudioSource& a = MakeSource("one-shot", ConstantClip(4800, 0.5f));
  a.Play();
  engine.RunFrames(1);
  Audio::SetPaused(true);
  engine.RunFrames(30);  // far longer than the clip
  // The global pause, unlike a source's own Pause, leaves isPlaying true.
  EXPECT_TRUE(a.isPlaying());
  EXPECT_NEAR(a.time(), (800 + Mixer::kRampFrames) / 48000.0, 1e-9)
      << "it fades out over one ramp, then stands";

  SceneManager::Load("AudioTestB");
  engine.RunFrames(3);
  EXPECT_TRUE(Audio::paused());
  AudioSource* music = FindObjectOfType<AudioSource>();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->isPlaying());
  // A source woken under the pause counts as playing, yet none of its clip is used: it had no
  // sound to fade out, so even the ramp is missing from its time.
  EXPECT_EQ(music->time(), 0.0);

  Audio::SetPaused(false);
  engine.RunFrames(1);
  EXPECT_NEAR(music->time(), 800 / 48000.0, 1e-9);
}

TEST_F(AudioSourceTest, MasterVolumeScalesWhatIsHeard) {
  AudioSource& s = MakeSource("tone", ConstantClip(48000, 0.5f), true);
  s.volume = 0.5f;
  s.Play();
  Audio::SetMasterVolume(0.5f);
  engine.RunFrames(1);  // the change ramps in over this frame
  std::vector<float> heard;
  engine.GetSystem<AudioSystem>()->SetCapture(&heard);
  engine.RunFrames(1);
  engine.GetSystem<AudioSystem>()->SetCapture(nullptr);
  ASSERT_FALSE(heard.empty());
  // 0.5 from the clip, 0.5 from the source and 0.5 from the master make 0.125, before the mixer's
  // bus gain.
  EXPECT_FLOAT_EQ(heard.front(), 0.125f * Mixer::kBusGain);
  EXPECT_FLOAT_EQ(Audio::masterVolume(), 0.5f);
}

TEST_F(AudioSourceTest, StreamingSourcePlaysItsRingAndSilenceWhenItRunsDry) {
  auto stream = std::make_shared<AudioStream>(2, 48000, 48000);
  // 1200 stereo frames, enough for one and a half engine frames. Write counts frames, not floats.
  std::vector<float> second(2 * 1200, 0.3f);
  ASSERT_EQ(stream->Write(second), 1200u);
  auto& radio = CreateObject("station").AddComponent<AudioSource>();
  radio.stream = stream;
  radio.volume = 0.5f;
  radio.Play();
  std::vector<float> heard;
  engine.GetSystem<AudioSystem>()->SetCapture(&heard);
  engine.RunFrames(2);
  engine.GetSystem<AudioSystem>()->SetCapture(nullptr);
  ASSERT_EQ(heard.size(), 3200u);
  EXPECT_FLOAT_EQ(heard[0], 0.15f * Mixer::kBusGain);
  EXPECT_FLOAT_EQ(heard[2 * 1199], 0.15f * Mixer::kBusGain);
  // The first float after the 2400 written: the ring is dry from here on.
  EXPECT_EQ(heard[2 * 1200], 0.0f);
  // Running dry does not end a stream, whereas a clip that does not loop stops at its end.
  EXPECT_TRUE(radio.isPlaying());
  EXPECT_GT(stream->underrunFrames(), 0u);
}

TEST(AudioTeardownTest, EngineGoesWithSourcesPlayingAndTheNextStartsFresh) {
  {
    Engine engine;
    auto& s = CreateObject("x").AddComponent<AudioSource>();
    s.clip = ConstantClip(48000, 0.5f);
    s.loop = true;
    s.Play();
    // The pause is still on when this engine goes, which lets the last check show that it does not
    // carry over.
    Audio::SetPaused(true);
    engine.RunFrames(1);
  }  // the world goes first; its sources hand their voices back to a mixer that still exists
  Engine engine;
  EXPECT_EQ(engine.GetSystem<AudioSystem>()->mixer().voicesInUse(), 0);
  EXPECT_FALSE(Audio::paused());
}

}  // namespace
