#include "cabin/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "cabin/audio/AudioClip.h"
#include "cabin/audio/AudioStream.h"

namespace cabin {
namespace {

float Clamp01(float x) { return std::isfinite(x) ? std::clamp(x, 0.0f, 1.0f) : 0.0f; }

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
  voiceEnd_ = std::max(voiceEnd_, v + 1);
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
  v.run = Run{};
  v.paused = false;
  v.playing = clip && !clip->empty();
  v.fresh = true;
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
  v.fresh = true;
}

void Mixer::Stop(int voice) {
  if (!Valid(voice)) return;
  const std::lock_guard lock(mutex_);
  Voice& v = voices_[static_cast<size_t>(voice)];
  v.playing = false;
  v.paused = false;
  v.clip = nullptr;
  v.stream = nullptr;
  v.run = Run{};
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
  if (v.clip) return ClipPosition(v) / v.clip->sampleRate();
  if (v.stream) return static_cast<double>(v.streamFrames) / v.stream->sampleRate();
  return 0.0;
}

void Mixer::SetTime(int voice, double seconds) {
  if (!Valid(voice)) return;
  const std::lock_guard lock(mutex_);
  Voice& v = voices_[static_cast<size_t>(voice)];
  if (!v.clip || v.clip->empty() || !std::isfinite(seconds)) return;
  const double frames = static_cast<double>(v.clip->frames());
  StartRun(v, std::clamp(seconds * v.clip->sampleRate(), 0.0, std::nextafter(frames, 0.0)));
}

int Mixer::voicesInUse() const {
  const std::lock_guard lock(mutex_);
  return kMaxVoices - freeCount_;
}

void Mixer::SetMasterVolume(float volume) { master_.store(Clamp01(volume)); }

void Mixer::Mix(float* out, int frames) {
  if (out) MixInto(out, frames);
}

void Mixer::MixInto(float* out, int frames) {
  if (frames <= 0) return;
  if (out) std::fill(out, out + static_cast<size_t>(frames) * kChannels, 0.0f);
  const std::lock_guard lock(mutex_);
  // The global pause fades the game's sounds out over a ramp and in again, rather than cutting them
  // mid-wave; once faded out they stand still where they are.
  pauseFade_.Aim(paused_.load() ? 0.0f : 1.0f);
  const bool standingStill = pauseFade_.target == 0.0f && pauseFade_.left == 0;
  const float master = masterVolume();
  if (standingStill) {
    DrainStreams(out, frames);
  } else {
    // Fading out, the voices move on only as far as they are heard.
    const int heard = pauseFade_.target == 0.0f ? std::min(frames, pauseFade_.left) : frames;
    for (int i = 0; i < voiceEnd_; ++i)
      if (Voice& v = voices_[static_cast<size_t>(i)]; !v.params.playsThroughPause)
        MixVoice(v, out, heard, master);
    if (!out)
      pauseFade_.Skip(heard);
    else if (pauseFade_.left > 0 || pauseFade_.value() != 1.0f)
      for (int i = 0; i < heard; ++i) {
        const float fade = pauseFade_.Next();
        out[i * kChannels] *= fade;
        out[i * kChannels + 1] *= fade;
      }
  }
  for (int i = 0; i < voiceEnd_; ++i)
    if (Voice& v = voices_[static_cast<size_t>(i)]; v.params.playsThroughPause)
      MixVoice(v, out, frames, master);
  if (out)
    for (int i = 0; i < frames * kChannels; ++i) out[i] = SoftLimit(out[i] * kBusGain);
}

void Mixer::MixVoice(Voice& v, float* out, int frames, float master) {
  if (!v.playing || v.paused) return;
  // Settings written before a voice's first sample are where it starts; only later changes glide.
  // A clip's run ends where its speed changes course.
  const bool newSpeed = v.fresh || v.params.pitch != v.speed.target;
  const double at = v.clip && newSpeed ? ClipPosition(v) : 0.0;
  if (v.fresh) {
    v.gain.Jump(v.params.volume * master);
    v.speed.Jump(v.params.pitch);
    v.fresh = false;
  } else {
    v.gain.Aim(v.params.volume * master);
    v.speed.Aim(v.params.pitch);
  }
  if (v.clip && newSpeed) StartRun(v, at);
  if (v.clip)
    MixClip(v, out, frames);
  else if (v.stream)
    MixStream(v, out, frames);
}

void Mixer::DrainStreams(float* silentOut, int frames) {
  // A live stream cannot wait: its decoder keeps writing in real time. Under the global pause it is
  // read on unheard (gain 0 into the silent block), so the ring never backs up and the station is
  // live, not minutes behind, when the pause lifts; the gain then ramps up from 0.
  for (int i = 0; i < voiceEnd_; ++i) {
    Voice& v = voices_[static_cast<size_t>(i)];
    if (!v.playing || v.paused || !v.stream || v.params.playsThroughPause) continue;
    if (v.fresh) v.speed.Jump(v.params.pitch);
    v.fresh = false;
    v.gain.Jump(0.0f);
    v.speed.Aim(v.params.pitch);
    MixStream(v, silentOut, frames);
  }
}

Mixer::RunPath Mixer::RunPath::Of(const Voice& v) {
  RunPath p;
  p.anchor = v.run.anchor;
  p.rate = static_cast<double>(v.clip->sampleRate()) / kSampleRate;
  p.ramping = v.run.ramping;
  const double from = v.speed.from, to = v.speed.target;
  if (!p.ramping) {
    p.slowest = to;
    return p;
  }
  p.rising = to > from;
  p.slowest = std::min(from, to);
  p.slope = std::fabs(to - from) / kRampFrames;
  p.rampDone = v.run.rampDone;
  return p;
}

double Mixer::RunPath::At(int64_t steps) const {
  const double n = static_cast<double>(steps);
  if (!ramping) return anchor + n * (slowest * rate);
  // Samples j = rampDone+1 .. rampDone+n of the glide, each at slowest + slope times its distance
  // from the slow end (j rising, kRampFrames - j falling): the distances sum to a whole number.
  const double pairs = n * (n + 1.0) / 2.0;
  const double distances = rising ? n * rampDone + pairs : n * (kRampFrames - rampDone) - pairs;
  return anchor + (n * slowest + slope * distances) * rate;
}

int64_t Mixer::RunPath::FirstReaching(int64_t from, int64_t most, double length) const {
  if (most <= 0 || At(from + most) < length) return 0;
  int64_t lo = 1, hi = most;
  while (lo < hi) {
    const int64_t mid = lo + (hi - lo) / 2;
    if (At(from + mid) >= length)
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

void Mixer::StartRun(Voice& v, double anchor) {
  v.run.anchor = anchor;
  v.run.steps = 0;
  v.run.rampDone = v.speed.done();
  // The glide's last sample is at its target, so the run that glides stops one short of its end.
  v.run.ramping = v.speed.left > 1;
}

double Mixer::ClipPosition(const Voice& v) { return RunPath::Of(v).At(v.run.steps); }

void Mixer::MixClip(Voice& v, float* out, int frames) {
  const AudioClip& clip = *v.clip;
  const int64_t n = clip.frames();
  const int ch = clip.channels();
  const float* s = clip.samples().data();
  const double length = static_cast<double>(n);
  int64_t done = 0;
  while (done < frames) {
    if (v.run.ramping && v.speed.left <= 1) StartRun(v, ClipPosition(v));  // the glide is over
    int64_t piece = frames - done;
    if (v.run.ramping) piece = std::min<int64_t>(piece, v.speed.left - 1);
    // A frozen voice holds its place silently.
    const bool frozen = v.speed.target <= 0.0f && (!v.run.ramping || v.speed.from <= 0.0f);
    const RunPath path = RunPath::Of(v);
    const int64_t reach = frozen ? 0 : path.FirstReaching(v.run.steps, piece, length);
    if (reach > 0) piece = reach;
    if (out && !frozen) {
      for (int64_t i = 0; i < piece; ++i) {
        const float g = v.gain.Next();
        const double position = path.At(v.run.steps + i);  // below length: the first reach is later
        const int64_t k = static_cast<int64_t>(position);
        const float f = static_cast<float>(position - static_cast<double>(k));
        // The sample after the last one is the first (looping) or silence.
        const int64_t k1 = k + 1 < n ? k + 1 : (v.params.loop ? 0 : -1);
        float* o = out + (done + i) * kChannels;
        for (int c = 0; c < kChannels; ++c) {
          const int src = c < ch ? c : 0;
          const float a = s[k * ch + src];
          const float b = k1 >= 0 ? s[k1 * ch + src] : 0.0f;
          o[c] += (a + (b - a) * f) * g;
        }
      }
    } else {
      v.gain.Skip(piece);
    }
    v.speed.Skip(piece);
    v.run.steps += piece;
    done += piece;
    if (reach == 0) continue;
    if (v.params.loop) {
      StartRun(v, std::fmod(path.At(v.run.steps), length));
    } else {
      v.playing = false;
      StartRun(v, 0.0);
      return;
    }
  }
}

void Mixer::MixStream(Voice& v, float* out, int frames) {
  AudioStream& stream = *v.stream;
  const double rate = static_cast<double>(stream.sampleRate()) / kSampleRate;
  const int ch = stream.channels();
  uint64_t missing = 0;
  for (int i = 0; i < frames; ++i) {
    const float g = v.gain.Next();
    const double step = static_cast<double>(v.speed.Next()) * rate;
    if (step <= 0.0) continue;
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
    for (int c = 0; out && c < kChannels; ++c) {
      const int src = c < ch ? c : 0;
      out[i * kChannels + c] += (v.prev[src] + (v.next[src] - v.prev[src]) * f) * g;
    }
    v.position += step;
  }
  if (missing) stream.NoteUnderrun(missing);
}

}  // namespace cabin
