/*
 * Creates a station's player on first request, then polls it on update, stops it on disable and
 * frees it on destroy.
 */
#include "cabin/services/RadioStation.h"

#include "cabin/audio/AudioSource.h"

namespace cabin {

StreamingRadioPlayer* RadioStation::player() {
  if (!player_) {
    AudioSource* output = GetComponent<AudioSource>();
    // Nothing is cached here, so a later call tries again once an AudioSource exists.
    if (!output) return nullptr;
    player_ = RadioPlayers::Create(station, *output);
  }
  return player_.get();
}

void RadioStation::Update() {
  if (player_) player_->Poll();
}

void RadioStation::OnDisable() {
  if (player_) player_->Stop();
}

void RadioStation::OnDestroy() { player_.reset(); }

}  // namespace cabin
