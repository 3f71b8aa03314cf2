#pragma once
// Sums the playing voices into 48 kHz float stereo. The same mixer feeds the sound device (which
// pulls from its own thread) and headless runs (which pull a frame's worth of samples at the end of
// each frame), so a sound ends at the same moment in both. Game code talks to AudioSource, not here.
//
// Thread rules: voices are set up from the game thread; Mix runs on whichever thread pulls. One mutex,
// held for a parameter change or for one mix block, guards the voices; Mix allocates nothing.
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

namespace cabin {

class AudioClip;
class AudioStream;

class Mixer {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kChannels = 2;
  static constexpr int kMaxVoices = 256;
  static constexpr float kMaxPitch = 8.0f;
  // Every change of a voice's volume or pitch (and of the master volume) glides over this many
  // frames (5 ms), whatever the block size, so no step of a setting reaches the output as a click.
  static constexpr int kRampFrames = 240;
  // The sum of the voices is scaled by this before the limiter: 6 dB of headroom, so a full drive
  // mix stays clear of the knee and only rare peaks are bent.
  static constexpr float kBusGain = 0.5f;

  struct Params {
    float pitch = 1.0f;   // playback speed; clamped to 0 .. kMaxPitch, 0 freezes the voice silently
    float volume = 1.0f;  // clamped to 0 .. 1
    bool loop = false;    // clips only
    bool playsThroughPause = false;  // heard while the global pause silences the rest (menu sounds)
  };

  Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Game thread. A voice belongs to its caller until released; -1 when every voice is taken.
  int Acquire();
  void Release(int voice);
  // Starts from the beginning; the clip or stream must outlive the voice's use of it (until the next
  // Play, Stop or Release of that voice).
  void PlayClip(int voice, const AudioClip* clip, const Params& params);
  void PlayStream(int voice, AudioStream* stream, const Params& params);
  void Stop(int voice);
  void SetVoicePaused(int voice, bool paused);
  void SetParams(int voice, const Params& params);
  // Started and neither stopped, nor at the end of a one-shot clip, nor paused on its own. The global
  // pause leaves it true.
  bool IsPlaying(int voice) const;
  // Seconds into the clip (for a stream: seconds of it consumed).
  double Time(int voice) const;
  void SetTime(int voice, double seconds);
  int voicesInUse() const;

  // Global pause: the output fades to silence over one ramp and every clip then keeps its place.
  // Streams go on being read, unheard, since their producers run in real time. Voices that play
  // through the pause are not touched.
  void SetPaused(bool paused) { paused_.store(paused); }
  bool paused() const { return paused_.load(); }
  void SetMasterVolume(float volume);
  float masterVolume() const { return master_.load(); }

  // Any one thread at a time: writes frames of interleaved stereo to out, advancing the voices. The
  // sum times kBusGain passes untouched up to 0.75 and is bent smoothly under full scale beyond.
  void Mix(float* out, int frames);
  // The same as Mix for every voice (places, glides, loops and ends, streams read on), without
  // working out samples nobody hears: a headless run with no capture.
  void Advance(int frames) { MixInto(nullptr, frames); }

 private:
  // Mix into out, or only advance the voices when out is null.
  void MixInto(float* out, int frames);
  // A setting gliding in a straight line to its target over kRampFrames; a new target starts a new
  // glide from wherever the old one had got to. Its value after any number of samples is worked out
  // at once, so a block nobody hears skips it in one step.
  struct Glide {
    float from = 0.0f;
    float target = 0.0f;
    float step = 0.0f;
    int left = 0;  // samples of the glide still to come
    float value() const { return left > 0 ? from + step * static_cast<float>(kRampFrames - left) : target; }
    int done() const { return kRampFrames - left; }
    void Jump(float v) {
      from = target = v;
      left = 0;
    }
    void Aim(float t) {
      if (t == target) return;
      from = value();
      target = t;
      left = kRampFrames;
      step = (t - from) / static_cast<float>(kRampFrames);
    }
    float Next() {
      if (left > 0) --left;
      return value();
    }
    void Skip(int64_t samples) { left = samples >= left ? 0 : left - static_cast<int>(samples); }
  };

  // A clip voice moves in runs. A run starts at an anchor position and steps each sample by the
  // speed glide's value: along its straight line while it glides, then at its target. Any place in
  // the run is the anchor plus a sum in closed form (never a running sum), so mixing a block and
  // skipping it leave a voice in the same place to the last bit, whatever the block sizes. A new
  // speed, the glide's end, a loop's wrap and a jump in time start a new run.
  struct Run {
    double anchor = 0.0;   // frame position in the clip where the run starts
    int64_t steps = 0;     // samples stepped since
    int rampDone = 0;      // samples of the speed glide gone by at the anchor
    bool ramping = false;  // the speed glides all through the run (which ends with the glide)
  };

  struct Voice {
    bool inUse = false;
    bool playing = false;
    bool paused = false;
    const AudioClip* clip = nullptr;
    AudioStream* stream = nullptr;
    Params params;
    Run run;                // clip: where it is
    double position = 0.0;  // stream: fraction between prev and next
    bool fresh = false;     // started and not yet mixed: it starts at its settings, without a glide
    Glide gain;             // volume times master
    Glide speed;            // pitch
    float prev[2] = {0.0f, 0.0f};
    float next[2] = {0.0f, 0.0f};
    uint64_t streamFrames = 0;
  };

  // Where a clip voice is any number of steps into its run. Every term of the sum grows with the
  // steps, so the place never goes back by a rounding, and the first step that reaches the clip's
  // end can be found by halving.
  struct RunPath {
    double anchor = 0.0;
    double rate = 1.0;      // clip frames per output frame at pitch 1
    double slowest = 0.0;   // the lower end of the glide, or the constant speed
    double slope = 0.0;     // glide: speed gained per sample along it
    double rampDone = 0.0;  // glide samples gone by at the anchor
    bool ramping = false;
    bool rising = false;
    static RunPath Of(const Voice& v);
    double At(int64_t steps) const;
    // The first of steps from+1 .. from+most whose place reaches length, or 0 when none does.
    int64_t FirstReaching(int64_t from, int64_t most, double length) const;
  };

  bool Valid(int voice) const { return voice >= 0 && voice < kMaxVoices; }
  static Params Clamped(const Params& p);
  void MixVoice(Voice& v, float* out, int frames, float master);
  void MixClip(Voice& v, float* out, int frames);
  // Starts a clip voice's new run at a place, from where its speed glide stands now.
  static void StartRun(Voice& v, double anchor);
  static double ClipPosition(const Voice& v);
  void MixStream(Voice& v, float* out, int frames);
  void DrainStreams(float* silentOut, int frames);

  mutable std::mutex mutex_;
  std::array<Voice, kMaxVoices> voices_;
  std::array<int, kMaxVoices> free_{};
  int freeCount_ = 0;
  int voiceEnd_ = 0;  // one past the highest voice ever handed out: the mix looks no further
  std::atomic<bool> paused_{false};
  Glide pauseFade_{1.0f, 1.0f, 0.0f, 0};  // how much of the paused voices is heard
  std::atomic<float> master_{1.0f};
};

}  // namespace cabin
