/*
 * Ties a component to one mixer voice, which is taken at the first successful Play and kept
 * through Stop until the source is disabled or destroyed, or the audio system goes. voice_ and
 * system_ are set and cleared together, so a voice_ of 0 or more means system_ can be used. The
 * mixer holds raw pointers; playingClip_ and playingStream_ keep their targets alive.
 */
#include "cabin/audio/AudioSource.h"

#include <string>

#include "cabin/Log.h"
#include "cabin/audio/AudioStream.h"
#include "cabin/audio/AudioSystem.h"

namespace cabin {

AudioSource::~AudioSource() { ReleaseVoice(); }

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { ReleaseVoice(); }

// Called from the AudioSystem destructor, so the source just forgets its voice instead of
// disconnecting it.
void AudioSource::OnAudioSystemGone() {
  system_ = nullptr;
  voice_ = -1;
  playingClip_.reset();
  playingStream_.reset();
}

bool AudioSource::EnsureVoice() {
  if (voice_ >= 0) return true;
  AudioSystem* system = AudioSystem::Current();
  if (!system) {
    WarnOnce("has no audio system to play in");
    return false;
  }
  voice_ = system->Connect(*this);
  if (voice_ < 0) return false;
  system_ = system;
  return true;
}

void AudioSource::ReleaseVoice() {
  if (voice_ < 0 || !system_) return;
  // The mixer lets go of the clip under its lock before the clip's last reference may drop here.
  system_->Disconnect(voice_);
  voice_ = -1;
  system_ = nullptr;
  playingClip_.reset();
  playingStream_.reset();
}

void AudioSource::WarnOnce(const char* what) {
  if (warned_) return;
  warned_ = true;
  Log("audio: the source on '" + gameObject().name() + "' " + what + "; it stays silent");
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    WarnOnce("was asked to play while disabled or inactive");
    return;
  }
  if (!clip && !stream) {
    WarnOnce("was asked to play without a clip");
    return;
  }
  if (!EnsureVoice()) return;
  Mixer& mixer = system_->mixer();
  // A stream wins when both are set. The old reference is replaced only after the mixer has
  // switched pointers under its lock; dropping it earlier could free samples that are still being
  // mixed.
  if (stream) {
    std::shared_ptr<AudioStream> keep = stream;
    mixer.PlayStream(voice_, keep.get(), MixerParams());
    playingStream_ = std::move(keep);
    playingClip_.reset();
  } else {
    AudioClipPtr keep = clip;
    mixer.PlayClip(voice_, keep.get(), MixerParams());
    playingClip_ = std::move(keep);
    playingStream_.reset();
  }
}

void AudioSource::Stop() {
  if (voice_ < 0) return;
  system_->mixer().Stop(voice_);
  playingClip_.reset();
  playingStream_.reset();
}

void AudioSource::Pause() {
  if (voice_ >= 0) system_->mixer().SetVoicePaused(voice_, true);
}

void AudioSource::UnPause() {
  if (voice_ >= 0) system_->mixer().SetVoicePaused(voice_, false);
}

bool AudioSource::isPlaying() const { return voice_ >= 0 && system_->mixer().IsPlaying(voice_); }

double AudioSource::time() const { return voice_ >= 0 ? system_->mixer().Time(voice_) : 0.0; }

// Moves clips only; the mixer ignores it for streams. It does not restart a finished clip, and a
// later Play starts from 0 again.
void AudioSource::SetTime(double seconds) {
  if (voice_ >= 0) system_->mixer().SetTime(voice_, seconds);
}

}  // namespace cabin
