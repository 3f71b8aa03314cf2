// The EngineDemo is heard: its engine tone plays all along, revs with a sine, and what the mixer made
// of a few seconds is kept as a WAV file for listening.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "cabin/Engine.h"
#include "cabin/Scene.h"
#include "cabin/Time.h"
#include "cabin/audio/AudioSource.h"
#include "cabin/audio/AudioSystem.h"
#include "cabin/audio/Wav.h"
#include "scenes/EngineDemo.h"

using namespace cabin;

TEST(EngineDemoSoundTest, EngineTonePitchFollowsTheSineAndIsHeard) {
  Engine engine;
  RegisterEngineDemo();
  ASSERT_TRUE(engine.world().LoadNow(SceneManager::IndexOf("EngineDemo")));
  SceneObject* object = Find("DemoEngineSound");
  ASSERT_NE(object, nullptr);
  AudioSource* source = object->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->isPlaying());

  std::vector<float> heard;
  engine.GetSystem<AudioSystem>()->SetCapture(&heard);
  double last = source->time();
  double worst = 0.0;
  for (int frame = 0; frame < 240; ++frame) {
    engine.RunFrames(1);
    // The frame's Update set the pitch; its 800 samples moved the clip on by pitch x 1/60 s.
    const double expected = 1.15 + 0.35 * std::sin(2.0 * std::numbers::pi * Time::time() / 4.0);
    double moved = source->time() - last;
    if (moved < 0.0) moved += 1.0;  // the one-second loop came round
    last = source->time();
    worst = std::max(worst, std::fabs(moved * 60.0 - expected));
  }
  engine.GetSystem<AudioSystem>()->SetCapture(nullptr);
  // A pitch change glides over the mixer's ramp, so a frame moves on by up to 15 % of that frame's
  // change less than the new pitch alone would.
  EXPECT_LT(worst, 2e-3);
  EXPECT_TRUE(source->isPlaying());

  ASSERT_EQ(heard.size(), 240u * 800u * 2u);
  double energy = 0.0;
  for (float s : heard) energy += static_cast<double>(s) * s;
  EXPECT_GT(std::sqrt(energy / static_cast<double>(heard.size())), 0.05);
  EXPECT_TRUE(WriteWav(::testing::TempDir() + "engine_demo.wav", heard, 2, 48000));
}
