/*
 * Hands mixer voices to sources and, once per frame, passes the sources' settings to the mixer.
 * Without a device it also moves the mixer on by the frame's real time, mixing samples only when a
 * capture is set. owners_ is indexed by voice number.
 */
#include "cabin/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "cabin/Log.h"
#include "cabin/audio/AudioDevice.h"
#include "cabin/audio/AudioSource.h"

namespace cabin {
namespace {
AudioSystem* currentSystem = nullptr;
}  // namespace

AudioSystem::AudioSystem() : scratch_(static_cast<size_t>(kScratchFrames) * Mixer::kChannels, 0.0f) {
  currentSystem = this;
}

AudioSystem::~AudioSystem() {
  // The device goes first, so that it no longer pulls from the mixer when the sources drop their
  // clips.
  device_.reset();
  for (AudioSource*& owner : owners_) {
    if (owner) owner->OnAudioSystemGone();
    owner = nullptr;
  }
  // A system created later may have taken the place already; it must stay current.
  if (currentSystem == this) currentSystem = nullptr;
}

AudioSystem* AudioSystem::Current() { return currentSystem; }

void AudioSystem::AttachDevice(std::unique_ptr<AudioDevice> device) {
  device_ = std::move(device);
  carry_ = 0.0;
}

int AudioSystem::Connect(AudioSource& source) {
  const int voice = mixer_.Acquire();
  if (voice < 0) {
    if (!warnedFull_)
      Log("audio: all " + std::to_string(Mixer::kMaxVoices) + " voices are taken; more sources stay silent");
    warnedFull_ = true;
    return -1;
  }
  owners_[static_cast<size_t>(voice)] = &source;
  // Only ever grows: it bounds the loop at frame end, which skips the released voices below it.
  ownersEnd_ = std::max(ownersEnd_, static_cast<size_t>(voice) + 1);
  return voice;
}

void AudioSystem::Disconnect(int voice) {
  if (voice < 0 || voice >= Mixer::kMaxVoices) return;
  mixer_.Release(voice);
  owners_[static_cast<size_t>(voice)] = nullptr;
}

void AudioSystem::OnFrameEnd(double realDeltaSeconds) {
  // Settings written during the frame reach the mixer together, before this frame's samples.
  for (size_t v = 0; v < ownersEnd_; ++v)
    if (owners_[v]) mixer_.SetParams(static_cast<int>(v), owners_[v]->MixerParams());
  if (device_) return;

  const double seconds = std::isfinite(realDeltaSeconds) && realDeltaSeconds > 0.0 ? realDeltaSeconds : 0.0;
  const double wanted = seconds * Mixer::kSampleRate + carry_;
  // 1/60 s is not exact in binary; the small allowance keeps it at 800 frames instead of 799 and 801.
  long long frames = static_cast<long long>(std::floor(wanted + 1e-6));
  // The fraction goes into the next frame: at 1/144 s, 333.33 frames are wanted, so the pulls run
  // 333, 333, 334. The allowance can leave it a hair below zero, which evens out the same way.
  carry_ = wanted - static_cast<double>(frames);
  pulledFrames_ += frames;
  while (frames > 0) {
    const int chunk = static_cast<int>(std::min<long long>(frames, kScratchFrames));
    if (capture_) {
      mixer_.Mix(scratch_.data(), chunk);
      capture_->insert(capture_->end(), scratch_.begin(), scratch_.begin() + chunk * Mixer::kChannels);
    } else {
      mixer_.Advance(chunk);  // nobody listens: the voices move on, no samples are worked out
    }
    frames -= chunk;
  }
}

}  // namespace cabin
