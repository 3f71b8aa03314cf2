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

  // Global pause: the output goes silent and every clip keeps its place. Streams go on being read,
  // unheard, since their producers run in real time.
  void SetPaused(bool paused) { paused_.store(paused); }
  bool paused() const { return paused_.load(); }
  void SetMasterVolume(float volume);
  float masterVolume() const { return master_.load(); }

  // Any one thread at a time: writes frames of interleaved stereo to out, advancing the voices. A sum
  // beyond 0.75 is bent smoothly under full scale rather than clipped.
  void Mix(float* out, int frames);

 private:
  struct Voice {
    bool inUse = false;
    bool playing = false;
    bool paused = false;
    const AudioClip* clip = nullptr;
    AudioStream* stream = nullptr;
    Params params;
    double position = 0.0;  // clip: frame position; stream: fraction between prev and next
    float gain = 0.0f;      // gain reached at the end of the last block; changes ramp over a block
    float prev[2] = {0.0f, 0.0f};
    float next[2] = {0.0f, 0.0f};
    uint64_t streamFrames = 0;
  };

  bool Valid(int voice) const { return voice >= 0 && voice < kMaxVoices; }
  static Params Clamped(const Params& p);
  void MixClip(Voice& v, float* out, int frames, float targetGain);
  void MixStream(Voice& v, float* out, int frames, float targetGain);
  void DrainStreams(float* silentOut, int frames);

  mutable std::mutex mutex_;
  std::array<Voice, kMaxVoices> voices_;
  std::array<int, kMaxVoices> free_{};
  int freeCount_ = 0;
  std::atomic<bool> paused_{false};
  std::atomic<float> master_{1.0f};
};

}  // namespace cabin
