// Cost of one device block (1024 frames, about 21 ms of sound) with a drive's worth of voices, and of
// building every synthesised sound at start-up.
#include <benchmark/benchmark.h>

#include <vector>

#include "cabin/Engine.h"
#include "cabin/Scene.h"
#include "cabin/audio/AudioSource.h"
#include "cabin/audio/AudioStream.h"
#include "cabin/audio/Mixer.h"
#include "scenes/sound/GameSounds.h"
#include "scenes/sound/SoundBank.h"
#include "support/AllocationCounter.h"

using namespace cabin;

// Each benchmark does its set-up ahead of the timed loop, so only the repeated work is priced. Two
// of them drive a Mixer by hand, acquiring voices and then pulling 1024 frames per iteration, from
// clips or from a stream. Another calls the sound generators directly, and the last goes through
// AudioSource components and Engine frames, where allocations are counted as well.
static void BM_MixBlock(benchmark::State& state) {
  Mixer mixer;
  const Sound sounds[] = {Sound::Engine, Sound::CabinEngine, Sound::Wind,
                          Sound::Static, Sound::Scrape,      Sound::Servo};
  const int voices = static_cast<int>(state.range(0));
  for (int i = 0; i < voices; ++i) {
    const int v = mixer.Acquire();
    // From the seventh voice on the six sounds repeat, but the first setting still grows with i,
    // so two voices on one sound differ: voice 0 gets 0.9 and voice 6, the same sound, 1.32.
    mixer.PlayClip(v, SoundBank::Get(sounds[i % 6]).get(),
                   {0.9f + 0.07f * static_cast<float>(i), 0.5f, true});
  }
  std::vector<float> out(1024 * Mixer::kChannels);
  for (auto _ : state) {
    mixer.Mix(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
  // Items are sample frames, not blocks, so the reported rate reads as frames mixed per second.
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MixBlock)->Arg(1)->Arg(8)->Arg(32);

static void BM_MixStreamBlock(benchmark::State& state) {
  Mixer mixer;
  AudioStream stream(2, 44100, 8192);
  const std::vector<float> chunk(2 * 1024, 0.1f);
  const int v = mixer.Acquire();
  mixer.PlayStream(v, &stream, {});
  std::vector<float> out(1024 * Mixer::kChannels);
  for (auto _ : state) {
    // One chunk goes in for every block mixed, so the stream is refilled as it is drained; the
    // write is part of the measured time.
    stream.Write(chunk);
    mixer.Mix(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_MixStreamBlock);

// One iteration is the sum of all ten generators, and DoNotOptimize keeps each unused result from
// being optimised away.
static void BM_SynthesiseAllSounds(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(GameSounds::EngineTone());
    benchmark::DoNotOptimize(GameSounds::CabinEngineTone());
    benchmark::DoNotOptimize(GameSounds::WindNoise());
    benchmark::DoNotOptimize(GameSounds::GearShiftClick());
    benchmark::DoNotOptimize(GameSounds::Impact());
    benchmark::DoNotOptimize(GameSounds::Scrape());
    benchmark::DoNotOptimize(GameSounds::StaticNoise());
    benchmark::DoNotOptimize(GameSounds::ServoHum());
    benchmark::DoNotOptimize(GameSounds::UiClick());
    benchmark::DoNotOptimize(GameSounds::UiConfirm());
  }
}
BENCHMARK(BM_SynthesiseAllSounds)->Unit(benchmark::kMillisecond);

// A drive's sound for one headless frame: engine, cabin and wind loops whose pitch and volume change
// every frame, a gear click now and then, and the 800-frame pull at the end. Reports allocations per
// frame, which must stay at zero.
static void BM_AudioFrame(benchmark::State& state) {
  Engine engine;
  const Sound loops[] = {Sound::Engine, Sound::CabinEngine, Sound::Wind};
  std::vector<AudioSource*> running;
  for (const Sound sound : loops) {
    auto& s = CreateObject("loop").AddComponent<AudioSource>();
    s.clip = SoundBank::Get(sound);
    s.loop = true;
    s.Play();
    running.push_back(&s);
  }
  auto& gear = CreateObject("gear").AddComponent<AudioSource>();
  gear.clip = SoundBank::Get(Sound::GearShift);
  long long frame = 0;
  auto step = [&] {
    for (AudioSource* s : running) {
      // Both ramps restart every 500 frames: pitch climbs from 0.8 to 1.299, then drops back to
      // 0.8 at frame 500.
      s->pitch = 0.8f + 0.001f * static_cast<float>(frame % 500);
      s->volume = 0.5f + 0.0005f * static_cast<float>(frame % 500);
    }
    if (frame % 30 == 0) gear.Play();
    engine.RunFrames(1);
    ++frame;
  };
  for (int i = 0; i < 120; ++i) step();  // warm-up
  // Both baselines are read after the warm-up, so set-up allocations stay out of the average and
  // the divisor is just the frames stepped by the timed loop.
  const long long before = AllocationCounter::Total();
  const long long frameBefore = frame;
  for (auto _ : state) step();
  state.counters["allocs_per_frame"] =
      static_cast<double>(AllocationCounter::Total() - before) / static_cast<double>(frame - frameBefore);
}
// The fixed count makes runs comparable: frames 120 to 3119 always hold 100 gear clicks and six
// full ramps.
BENCHMARK(BM_AudioFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);
