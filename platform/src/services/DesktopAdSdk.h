#pragma once
// The advertising SDK of desktop runs. It fetches nothing: a loaded banner is a marked strip drawn
// over the game, an interstitial is a marked full-screen panel with a countdown and a close button,
// and the rewarded video is played by the desktop publisher host (the game only loads it here).
// Loads answer after a while or fail, as DesktopAdSettings chooses; every event arrives on the game
// thread in a later frame, never inside the call that caused it.
#include <memory>
#include <string>

#include "cabin/services/AdSdk.h"
#include "cabin/services/DesktopAdSettings.h"

namespace cabin {

class DesktopAdSdk : public AdSdk {
 public:
  explicit DesktopAdSdk(DesktopAdSettings settings);

  void Initialize(const std::string& applicationId) override;
  std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, int width, int height,
                                           AdPosition position) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
  RewardedVideo& SharedRewardedVideo() override;

  const DesktopAdSettings& settings() const { return settings_; }

 private:
  DesktopAdSettings settings_;
  std::unique_ptr<RewardedVideo> rewarded_;
};

}  // namespace cabin
