#include "cabin/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "cabin/audio/AudioClip.h"
#include "cabin/audio/AudioStream.h"

namespace cabin {
namespace {

float Clamp01(float x) { return std::isfinite(x) ? std::clamp(x, 0.0f, 1.0f) : 0.0f; }

// Gain for output frame i of a block that ramps from g0 to g1: a volume change spread over one block
// does not click.
float RampGain(float g0, float g1, int i, int frames) {
  return g0 + (g1 - g0) * static_cast<float>(i + 1) / static_cast<float>(frames);
}

// Several loud loops at once (engine, cabin, wind) can sum past full scale. Below the knee the mix
// passes untouched; above it, it bends smoothly towards 1 instead of clipping hard, which crackles.
float SoftLimit(float x) {
  constexpr float kKnee = 0.75f;
  const float a = std::fabs(x);
  if (a <= kKnee) return x;
  const float bent = kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee));
  return std::copysign(bent, x);
}

}  // namespace

Mixer::Mixer() {
  // Lowest voice first, so runs hand out voices in the same order.
  for (int i = 0; i < kMaxVoices; ++i) free_[static_cast<size_t>(i)] = kMaxVoices - 1 - i;
  freeCount_ = kMaxVoices;
}

Mixer::Params Mixer::Clamped(const Params& p) {
  Params c = p;
  c.pitch = std::isfinite(p.pitch) ? std::clamp(p.pitch, 0.0f, kMaxPitch) : 0.0f;
  c.volume = Clamp01(p.volume);
  return c;
}

int Mixer::Acquire() {
  const std::lock_guard lock(mutex_);
  if (freeCount_ == 0) return -1;
  const int v = free_[static_cast<size_t>(--freeCount_)];
  voices_[static_cast<size_t>(v)] = Voice{};
  voices_[static_cast<size_t>(v)].inUse = true;
  return v;
}

void Mixer::Release(int voice) {
  if (!Valid(voice)) return;
  const std::lock_guard lock(mutex_);
  Voice& v = voices_[static_cast<size_t>(voice)];
  if (!v.inUse) return;
  v = Voice{};
  free_[static_cast<size_t>(freeCount_++)] = voice;
}

void Mixer::PlayClip(int voice, const AudioClip* clip, const Params& params) {
  if (!Valid(voice)) return;
  const std::lock_guard lock(mutex_);
  Voice& v = voices_[static_cast<size_t>(voice)];
  if (!v.inUse) return;
  v.clip = clip;
  v.stream = nullptr;
  v.params = Clamped(params);
  v.position = 0.0;
  v.paused = false;
  v.playing = clip && !clip->empty();
  v.gain = v.params.volume * masterVolume();
}

void Mixer::PlayStream(int voice, AudioStream* stream, const Params& params) {
  if (!Valid(voice)) return;
  const std::lock_guard lock(mutex_);
  Voice& v = voices_[static_cast<size_t>(voice)];
  if (!v.inUse) return;
  v.clip = nullptr;
  v.stream = stream;
  v.params = Clamped(params);
  v.position = 2.0;  // the first pull reads two frames to interpolate between, so nothing lags
  v.prev[0] = v.prev[1] = v.next[0] = v.next[1] = 0.0f;
  v.streamFrames = 0;
  v.paused = false;
  v.playing = stream != nullptr;
  v.gain = v.params.volume * masterVolume();
}

void Mixer::Stop(int voice) {
  if (!Valid(voice)) return;
  const std::lock_guard lock(mutex_);
  Voice& v = voices_[static_cast<size_t>(voice)];
  v.playing = false;
  v.paused = false;
  v.clip = nullptr;
  v.stream = nullptr;
  v.position = 0.0;
}

void Mixer::SetVoicePaused(int voice, bool paused) {
  if (!Valid(voice)) return;
  const std::lock_guard lock(mutex_);
  voices_[static_cast<size_t>(voice)].paused = paused;
}

void Mixer::SetParams(int voice, const Params& params) {
  if (!Valid(voice)) return;
  const std::lock_guard lock(mutex_);
  voices_[static_cast<size_t>(voice)].params = Clamped(params);
}

bool Mixer::IsPlaying(int voice) const {
  if (!Valid(voice)) return false;
  const std::lock_guard lock(mutex_);
  const Voice& v = voices_[static_cast<size_t>(voice)];
  return v.playing && !v.paused;
}

double Mixer::Time(int voice) const {
  if (!Valid(voice)) return 0.0;
  const std::lock_guard lock(mutex_);
  const Voice& v = voices_[static_cast<size_t>(voice)];
  if (v.clip) return v.position / v.clip->sampleRate();
  if (v.stream) return static_cast<double>(v.streamFrames) / v.stream->sampleRate();
  return 0.0;
}

void Mixer::SetTime(int voice, double seconds) {
  if (!Valid(voice)) return;
  const std::lock_guard lock(mutex_);
  Voice& v = voices_[static_cast<size_t>(voice)];
  if (!v.clip || v.clip->empty() || !std::isfinite(seconds)) return;
  const double frames = static_cast<double>(v.clip->frames());
  v.position = std::clamp(seconds * v.clip->sampleRate(), 0.0, std::nextafter(frames, 0.0));
}

int Mixer::voicesInUse() const {
  const std::lock_guard lock(mutex_);
  return kMaxVoices - freeCount_;
}

void Mixer::SetMasterVolume(float volume) { master_.store(Clamp01(volume)); }

void Mixer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  std::fill(out, out + static_cast<size_t>(frames) * kChannels, 0.0f);
  const std::lock_guard lock(mutex_);
  const bool globalPause = paused_.load();
  if (globalPause) DrainStreams(out, frames);
  const float master = masterVolume();
  for (Voice& v : voices_) {
    if (!v.playing || v.paused) continue;
    if (globalPause && !v.params.playsThroughPause) continue;
    const float target = v.params.volume * master;
    if (v.clip)
      MixClip(v, out, frames, target);
    else if (v.stream)
      MixStream(v, out, frames, target);
  }
  for (int i = 0; i < frames * kChannels; ++i) out[i] = SoftLimit(out[i]);
}

void Mixer::DrainStreams(float* silentOut, int frames) {
  // A live stream cannot wait: its decoder keeps writing in real time. Under the global pause it is
  // read on unheard (gain 0 into the silent block), so the ring never backs up and the station is
  // live, not minutes behind, when the pause lifts; the gain then ramps up from 0.
  for (Voice& v : voices_) {
    if (!v.playing || v.paused || !v.stream || v.params.playsThroughPause) continue;
    v.gain = 0.0f;
    MixStream(v, silentOut, frames, 0.0f);
  }
}

void Mixer::MixClip(Voice& v, float* out, int frames, float targetGain) {
  const AudioClip& clip = *v.clip;
  const float g0 = v.gain;
  v.gain = targetGain;
  const double step = static_cast<double>(v.params.pitch) * clip.sampleRate() / kSampleRate;
  if (step <= 0.0) return;
  const int64_t n = clip.frames();
  const int ch = clip.channels();
  const float* s = clip.samples().data();
  const double length = static_cast<double>(n);
  for (int i = 0; i < frames; ++i) {
    const int64_t k = static_cast<int64_t>(v.position);
    const float f = static_cast<float>(v.position - static_cast<double>(k));
    // The sample after the last one is the first (looping) or silence.
    const int64_t k1 = k + 1 < n ? k + 1 : (v.params.loop ? 0 : -1);
    const float g = RampGain(g0, targetGain, i, frames);
    for (int c = 0; c < kChannels; ++c) {
      const int src = c < ch ? c : 0;
      const float a = s[k * ch + src];
      const float b = k1 >= 0 ? s[k1 * ch + src] : 0.0f;
      out[i * kChannels + c] += (a + (b - a) * f) * g;
    }
    v.position += step;
    if (v.position >= length) {
      if (v.params.loop) {
        v.position = std::fmod(v.position, length);
      } else {
        v.playing = false;
        v.position = 0.0;
        return;
      }
    }
  }
}

void Mixer::MixStream(Voice& v, float* out, int frames, float targetGain) {
  AudioStream& stream = *v.stream;
  const float g0 = v.gain;
  v.gain = targetGain;
  const double step = static_cast<double>(v.params.pitch) * stream.sampleRate() / kSampleRate;
  if (step <= 0.0) return;
  const int ch = stream.channels();
  uint64_t missing = 0;
  for (int i = 0; i < frames; ++i) {
    while (v.position >= 1.0) {
      v.position -= 1.0;
      v.prev[0] = v.next[0];
      v.prev[1] = v.next[1];
      if (stream.ReadFrame(v.next)) {
        ++v.streamFrames;
      } else {
        v.next[0] = v.next[1] = 0.0f;
        ++missing;
      }
    }
    const float f = static_cast<float>(v.position);
    const float g = RampGain(g0, targetGain, i, frames);
    for (int c = 0; c < kChannels; ++c) {
      const int src = c < ch ? c : 0;
      out[i * kChannels + c] += (v.prev[src] + (v.next[src] - v.prev[src]) * f) * g;
    }
    v.position += step;
  }
  if (missing) stream.NoteUnderrun(missing);
}

}  // namespace cabin
