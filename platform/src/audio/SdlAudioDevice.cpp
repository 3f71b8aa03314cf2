#include "SdlAudioDevice.h"

#include <cstring>
#include <string>

#include "cabin/Engine.h"
#include "cabin/Log.h"
#include "cabin/audio/AudioSystem.h"
#include "cabin/audio/Mixer.h"
#include "cabin/audio/SdlAudio.h"

namespace cabin {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(Mixer& mixer) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log(std::string("audio: no sound device (") + SDL_GetError() + "); the game runs on without sound");
    return nullptr;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  // The dummy driver pulls on a timer of its own; the frame-end pull keeps runs repeatable instead.
  if (driver && std::strcmp(driver, "dummy") == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    Log("audio: SDL's audio driver is 'dummy'; sound is mixed per frame and not heard");
    return nullptr;
  }
  SDL_AudioSpec want;
  SDL_zero(want);
  want.freq = Mixer::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = Mixer::kChannels;
  want.samples = 1024;  // about 21 ms: short enough for a gear click to land with its frame
  want.callback = &SdlAudioDevice::Pull;
  want.userdata = &mixer;
  SDL_AudioSpec have;
  // No changes allowed: SDL converts if the hardware wants another format, so Mix always gets ours.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    Log(std::string("audio: the sound device cannot be opened (") + SDL_GetError() +
        "); the game runs on without sound");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Log(std::string("audio: playing through SDL driver '") + (driver ? driver : "?") + "' at 48000 Hz stereo");
  SDL_PauseAudioDevice(id, 0);
  return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(id));
}

SdlAudioDevice::~SdlAudioDevice() {
  SDL_CloseAudioDevice(id_);  // waits for a running callback to return
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SDLCALL SdlAudioDevice::Pull(void* mixer, Uint8* stream, int bytes) {
  const int frames = bytes / static_cast<int>(sizeof(float) * Mixer::kChannels);
  static_cast<Mixer*>(mixer)->Mix(reinterpret_cast<float*>(stream), frames);
}

bool InstallSdlAudio(Engine& engine) {
  AudioSystem* system = engine.GetSystem<AudioSystem>();
  if (!system) {
    Log("audio: the engine has no audio system; no sound");
    return false;
  }
  if (system->hasDevice()) return true;
  std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open(system->mixer());
  if (!device) return false;
  system->AttachDevice(std::move(device));
  return true;
}

}  // namespace cabin
