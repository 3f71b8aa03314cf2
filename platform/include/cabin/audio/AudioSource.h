#pragma once
// Plays a clip (once or looping) or a stream at a pitch and volume. Settings are plain fields that the
// mixer picks up at the end of every frame; Play, Stop and Pause act at once. A source that is
// disabled, deactivated or destroyed stops and gives its voice back.
#include <memory>

#include "cabin/Component.h"
#include "cabin/audio/AudioClip.h"
#include "cabin/audio/Mixer.h"

namespace cabin {

class AudioStream;
class AudioSystem;

class AudioSource : public Component {
 public:
  AudioClipPtr clip;                    // taken at Play; a new clip sounds from the next Play
  std::shared_ptr<AudioStream> stream;  // when set, Play plays this stream instead of the clip
  bool loop = false;
  float pitch = 1.0f;        // playback speed (resampled); 0 .. 8
  float volume = 1.0f;       // 0 .. 1
  bool playOnAwake = false;  // play each time the source becomes enabled and active
  // Heard while the global pause silences everything else: the sounds of the menus that pause the game.
  bool playsThroughPause = false;

  AudioSource() = default;
  ~AudioSource() override;

  // From the start, also when already playing.
  void Play();
  void Stop();
  // Holds the source where it is (isPlaying reads false) until UnPause.
  void Pause();
  void UnPause();
  bool isPlaying() const;
  // Seconds into the clip; setting it moves a playing clip there.
  double time() const;
  void SetTime(double seconds);

  void OnEnable() override;
  void OnDisable() override;

  // For the audio system: the settings the mixer should use now, and its going away.
  Mixer::Params MixerParams() const { return {pitch, volume, loop, playsThroughPause}; }
  void OnAudioSystemGone();

 private:
  bool EnsureVoice();
  void ReleaseVoice();
  void WarnOnce(const char* what);

  AudioSystem* system_ = nullptr;
  int voice_ = -1;
  // Held while the mixer may read them, so they are never freed on the audio thread.
  AudioClipPtr playingClip_;
  std::shared_ptr<AudioStream> playingStream_;
  bool warned_ = false;
};

}  // namespace cabin
