#pragma once
// One station of a car radio's station set: its object carries this component, an AudioSource that
// plays the station, and (made on first use, from RadioPlayers) the station's streaming player. The
// player is polled once per frame while the station is active; switching the station's object off
// stops its player, so only the current station ever holds a connection.
#include <memory>
#include <string>

#include "cabin/Component.h"
#include "cabin/services/RadioPlayers.h"

namespace cabin {

class AudioSource;

class RadioStation : public Component {
 public:
  RadioStationSpec station;

  // The station's player (made on first call); null only when the object has no AudioSource.
  StreamingRadioPlayer* player();

  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<StreamingRadioPlayer> player_;
};

}  // namespace cabin
