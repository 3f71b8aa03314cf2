#pragma once
// The publisher host of desktop runs. See cabin/services/DesktopServices.h for what it answers.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "cabin/Ref.h"
#include "cabin/services/DesktopHostSettings.h"
#include "cabin/services/PublisherHost.h"

namespace cabin {

class SimulatedAdvert;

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
