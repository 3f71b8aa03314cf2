#pragma once
// Where a station's streaming player comes from. The app installs the desktop (network) players;
// tests install fakes; until something is installed every station gets an offline player that never
// produces sound, so a radio without a network simply keeps searching.
#include <functional>
#include <memory>
#include <string>

#include "cabin/services/StreamingRadioPlayer.h"

namespace cabin {

class AudioSource;

struct RadioStationSpec {
  std::string name;  // shown as the station's display name
  std::string url;   // http or https stream address
};

class RadioPlayers {
 public:
  // `output` is the audio source on the station's object that plays what the player decodes; it
  // lives as long as the player.
  using Factory = std::function<std::unique_ptr<StreamingRadioPlayer>(const RadioStationSpec& station,
                                                                      AudioSource& output)>;

  static std::unique_ptr<StreamingRadioPlayer> Create(const RadioStationSpec& station, AudioSource& output);
  // An empty factory puts the offline players back.
  static void SetFactory(Factory factory);
};

}  // namespace cabin
