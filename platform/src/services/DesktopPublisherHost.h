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
  float advertSeconds = 3.0f;  // real seconds a simulated rewarded video lasts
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

  // The reward callback the real host makes for a rewarded video, or nullptr for other methods.
  struct Reward {
    std::string_view video;
    std::string_view object;
    std::string_view operation;
  };
  static const Reward* RewardFor(std::string_view video);

 private:
  void StartAdvert(const Reward& reward);
  void AnswerHostButton(std::string_view method, const std::vector<std::string>& args);

  DesktopHostSettings settings_;
  std::map<std::string, long long, std::less<>> counts_;
  std::string logLine_ = std::string(256, '\0');  // capacity kept across calls
  Ref<SimulatedAdvert> advert_;
};

}  // namespace cabin
