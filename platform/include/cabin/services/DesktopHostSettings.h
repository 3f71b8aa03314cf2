#pragma once
// What the desktop stand-in for the publisher's host does, from the game's settings file: how long a
// simulated rewarded video lasts, which object and operation each video rewards, and how the
// host-controlled buttons are answered.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace cabin {

struct DesktopHostSettings {
  // The reward callback the real host makes when a rewarded video has been watched: the video's name
  // as the game asks for it, and the object and operation the host then calls by name.
  struct Reward {
    std::string video;
    std::string object;
    std::string operation;
  };

  float advertSeconds = 3.0f;   // real seconds a simulated rewarded video lasts
  std::vector<Reward> rewards;  // the game's, from its settings; a video not listed is no advert
  // Answer per host-button method ("SetMoreGame", ...); a method not listed is answered "-1".
  std::map<std::string, std::string, std::less<>> answers;

  // Reads the "publisherHost" object of a settings file, then the CABIN_HOST_* environment
  // overrides. A missing or bad file leaves the defaults (one log line when it is bad).
  static DesktopHostSettings Load(const std::string& settingsFile);
};

}  // namespace cabin
