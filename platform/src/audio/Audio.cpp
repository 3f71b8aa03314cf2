#include "cabin/audio/Audio.h"

#include "cabin/audio/AudioSystem.h"

namespace cabin {

// Without a running engine there is nothing to pause; the switches read their defaults.
void Audio::SetPaused(bool paused) {
  if (AudioSystem* s = AudioSystem::Current()) s->mixer().SetPaused(paused);
}

bool Audio::paused() {
  AudioSystem* s = AudioSystem::Current();
  return s && s->mixer().paused();
}

void Audio::SetMasterVolume(float volume) {
  if (AudioSystem* s = AudioSystem::Current()) s->mixer().SetMasterVolume(volume);
}

float Audio::masterVolume() {
  AudioSystem* s = AudioSystem::Current();
  return s ? s->mixer().masterVolume() : 1.0f;
}

}  // namespace cabin
