/*
 * Forwards holds on the clock and the audio pause to the engine, keyed by reason, and keeps no
 * state of its own. Both audio release paths end in ApplyMute, which reads the profile again.
 */
#include "road/SwitchHolds.h"

#include "cabin/Time.h"
#include "cabin/audio/Audio.h"
#include "road/ProfileStore.h"

namespace {
// Yields the enumerator's position, not a shifted mask: Menu is 0, Mute is 4.
int Bit(HoldReason why) { return static_cast<int>(why); }
}  // namespace

void SwitchHolds::FreezeTime(HoldReason why) { cabin::Time::HoldStill(Bit(why)); }
void SwitchHolds::UnfreezeTime(HoldReason why) { cabin::Time::ReleaseStill(Bit(why)); }
// Tests the resulting time scale rather than the holds; TimeFrozenBy asks about one reason.
bool SwitchHolds::TimeFrozen() { return cabin::Time::timeScale() == 0.0f; }
bool SwitchHolds::TimeFrozenBy(HoldReason why) { return cabin::Time::stillHeldBy(Bit(why)); }

void SwitchHolds::UnfreezeTimeAll() {
  cabin::Time::ReleaseAllStill();
  cabin::Time::SetTimeScale(1.0f);
}

void SwitchHolds::PauseAudio(HoldReason why) { cabin::Audio::HoldPause(Bit(why)); }

void SwitchHolds::UnpauseAudio(HoldReason why) {
  cabin::Audio::ReleasePause(Bit(why));
  ApplyMute();
}

bool SwitchHolds::AudioPaused() { return cabin::Audio::paused(); }
bool SwitchHolds::AudioPausedBy(HoldReason why) { return cabin::Audio::pauseHeldBy(Bit(why)); }

void SwitchHolds::UnpauseAudioAll() {
  cabin::Audio::ReleaseAllPauses();
  ApplyMute();
}

void SwitchHolds::ApplyMute() {
  if (ProfileStore::GetInt(ProfileKey::Mute) == 1)
    cabin::Audio::HoldPause(Bit(HoldReason::Mute));
  else
    cabin::Audio::ReleasePause(Bit(HoldReason::Mute));
}
