// Outputs that pull on their own thread: the SDL device (or its absence) and a stand-in device that
// mixes on a thread of its own while the game thread plays, stops and swaps clips.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "AudioTestClips.h"
#include "cabin/Engine.h"
#include "cabin/Log.h"
#include "cabin/Scene.h"
#include "cabin/audio/AudioDevice.h"
#include "cabin/audio/AudioSource.h"
#include "cabin/audio/AudioSystem.h"
#include "cabin/audio/SdlAudio.h"

using namespace cabin;
using audiotest::ConstantClip;

namespace {

// Pulls blocks from the mixer on its own thread, as a sound card's callback does.
class ThreadDevice : public AudioDevice {
 public:
  explicit ThreadDevice(Mixer& mixer) : thread_([this, &mixer] { Run(mixer); }) {}
  ~ThreadDevice() override {
    stop_ = true;
    thread_.join();
  }
  const char* Name() const override { return "test thread"; }
  long long blocks() const { return blocks_; }
  bool sawBadSample() const { return bad_; }

 private:
  void Run(Mixer& mixer) {
    std::vector<float> out(256 * Mixer::kChannels);
    while (!stop_) {
      mixer.Mix(out.data(), 256);
      for (float s : out)
        if (!(s >= -1.0f && s <= 1.0f)) bad_ = true;
      ++blocks_;
    }
  }
  std::atomic<bool> stop_{false};
  std::atomic<long long> blocks_{0};
  std::atomic<bool> bad_{false};
  std::thread thread_;
};

TEST(AudioDeviceTest, DeviceTakesOverThePullFromTheFrameEnd) {
  Engine engine;
  AudioSystem* audio = engine.GetSystem<AudioSystem>();
  auto device = std::make_unique<ThreadDevice>(audio->mixer());
  ThreadDevice* raw = device.get();
  audio->AttachDevice(std::move(device));
  engine.RunFrames(5);
  EXPECT_EQ(audio->pulledFrames(), 0);
  while (raw->blocks() < 10) std::this_thread::yield();
  audio->AttachDevice(nullptr);  // joins the thread; frames pull again
  engine.RunFrames(1);
  EXPECT_EQ(audio->pulledFrames(), 800);
}

TEST(AudioDeviceTest, GameThreadSwapsClipsWhileTheDeviceMixes) {
  Engine engine;
  AudioSystem* audio = engine.GetSystem<AudioSystem>();
  auto device = std::make_unique<ThreadDevice>(audio->mixer());
  ThreadDevice* raw = device.get();
  audio->AttachDevice(std::move(device));
  std::vector<AudioSource*> sources;
  for (const char* name : {"s0", "s1", "s2", "s3", "s4", "s5"})
    sources.push_back(&CreateObject(name).AddComponent<AudioSource>());
  SetLogQuiet(true);  // switched-off sources asked to play say so once each
  for (int round = 0; round < 3000; ++round) {
    AudioSource& s = *sources[static_cast<size_t>(round % 6)];
    // Each clip's only owner is the source: replacing it while the device reads must be safe.
    s.clip = ConstantClip(64 + round % 300, 0.3f);
    s.loop = round % 3 == 0;
    s.pitch = 0.5f + static_cast<float>(round % 7) * 0.3f;
    s.Play();
    if (round % 5 == 0) s.Stop();
    if (round % 11 == 0) s.SetEnabled(false);
    if (round % 11 == 1) s.SetEnabled(true);
    if (round % 50 == 0) engine.RunFrames(1);
  }
  SetLogQuiet(false);
  const long long before = raw->blocks();
  while (raw->blocks() < before + 5) std::this_thread::yield();
  EXPECT_FALSE(raw->sawBadSample());
  for (AudioSource* s : sources) Destroy(s->gameObject());
  engine.RunFrames(1);
  EXPECT_EQ(audio->mixer().voicesInUse(), 0);
}

class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    setenv(name, value, 1);
  }
  ~EnvVar() {
    if (had_)
      setenv(name_.c_str(), old_.c_str(), 1);
    else
      unsetenv(name_.c_str());
  }

 private:
  std::string name_, old_;
  bool had_ = false;
};

TEST(SdlAudioTest, DummyDriverSaysSoOnceAndKeepsTheHeadlessPull) {
  const EnvVar driver("SDL_AUDIODRIVER", "dummy");
  const std::string logPath = ::testing::TempDir() + "sdl_audio_test.log";
  std::remove(logPath.c_str());
  ASSERT_TRUE(SetLogFile(logPath));
  SetLogQuiet(true);
  Engine engine;
  const bool installed = InstallSdlAudio(engine);
  SetLogQuiet(false);
  SetLogFile("");
  EXPECT_FALSE(installed);
  AudioSystem* audio = engine.GetSystem<AudioSystem>();
  EXPECT_FALSE(audio->hasDevice());
  engine.RunFrames(1);
  EXPECT_EQ(audio->pulledFrames(), 800);

  std::ifstream in(logPath);
  std::stringstream text;
  text << in.rdbuf();
  const std::string log = text.str();
  EXPECT_NE(log.find("dummy"), std::string::npos) << log;
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

}  // namespace
