#pragma once
// The SDL sound device: its callback thread pulls 48 kHz float stereo straight from the mixer.
#include <SDL.h>

#include <memory>

#include "cabin/audio/AudioDevice.h"

namespace cabin {

class Mixer;

class SdlAudioDevice : public AudioDevice {
 public:
  // nullptr, after one log line, when no real device can be opened.
  static std::unique_ptr<SdlAudioDevice> Open(Mixer& mixer);
  ~SdlAudioDevice() override;
  const char* Name() const override { return "SDL"; }

 private:
  explicit SdlAudioDevice(SDL_AudioDeviceID id) : id_(id) {}
  static void SDLCALL Pull(void* mixer, Uint8* stream, int bytes);

  SDL_AudioDeviceID id_ = 0;
};

}  // namespace cabin
