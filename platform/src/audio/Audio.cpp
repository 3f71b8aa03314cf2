/*
 * Forwards pause and volume calls to whichever AudioSystem is current at that moment. No state is
 * kept here, so a value set while no system exists is lost. The hold calls change the system's
 * pause reasons first and then have it apply the result.
 */
#include "cabin/audio/Audio.h"

#include "cabin/audio/AudioSystem.h"

namespace cabin {

// Without a running engine there is nothing to pause; the switches read their defaults.
void Audio::SetPaused(bool paused) {
  if (AudioSystem* s = AudioSystem::Current()) s->SetPaused(paused);
}

void Audio::HoldPause(int reason) {
  if (AudioSystem* s = AudioSystem::Current()) {
    s->pauseHolds().Hold(reason);
    s->ApplyPause();
  }
}

void Audio::ReleasePause(int reason) {
  if (AudioSystem* s = AudioSystem::Current()) {
    s->pauseHolds().Release(reason);
    s->ApplyPause();
  }
}

void Audio::ReleaseAllPauses() {
  if (AudioSystem* s = AudioSystem::Current()) {
    s->pauseHolds().Clear();
    s->ApplyPause();
  }
}

bool Audio::pauseHeldBy(int reason) {
  AudioSystem* s = AudioSystem::Current();
  return s && s->pauseHolds().heldBy(reason);
}

bool Audio::paused() {
  AudioSystem* s = AudioSystem::Current();
  return s && s->mixer().paused();
}

// The mixer clamps to 0..1 and takes a non-finite volume as 0, so 1.5 is stored as 1.
void Audio::SetMasterVolume(float volume) {
  if (AudioSystem* s = AudioSystem::Current()) s->mixer().SetMasterVolume(volume);
}

float Audio::masterVolume() {
  AudioSystem* s = AudioSystem::Current();
  return s ? s->mixer().masterVolume() : 1.0f;
}

}  // namespace cabin
