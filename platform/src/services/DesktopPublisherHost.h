#pragma once
// The publisher host of desktop runs. See cabin/services/DesktopServices.h for what it answers.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "cabin/Ref.h"
#include "cabin/services/PublisherHost.h"

namespace cabin {

class SimulatedAdvert;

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

class DesktopPublisherHost : public PublisherHost {
 public:
  explicit DesktopPublisherHost(DesktopHostSettings settings);

  void Call(std::string_view method, const std::vector<std::string>& args) override;
  long long CountOf(std::string_view method) const;

  using Reward = DesktopHostSettings::Reward;
  // The reward of a rewarded video, or nullptr for other methods.
  const Reward* RewardFor(std::string_view video) const;

 private:
  void StartAdvert(const Reward& reward);
  void AnswerHostButton(std::string_view method, const std::vector<std::string>& args);

  DesktopHostSettings settings_;
  std::map<std::string, long long, std::less<>> counts_;
  std::string logLine_ = std::string(256, '\0');  // capacity kept across calls
  Ref<SimulatedAdvert> advert_;
};

}  // namespace cabin
