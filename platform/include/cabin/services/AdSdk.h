#pragma once
// The mobile advertising SDK: initialisation, banners, interstitials and the shared rewarded video.
// Every event arrives later on the game thread, through the handlers set before loading.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cabin {

struct AdRequest {
  std::vector<std::string> testDevices;
};

struct AdEvents {
  std::function<void()> loaded;
  std::function<void(const std::string& reason)> failedToLoad;
  std::function<void()> opening;
  std::function<void()> started;
  std::function<void()> closed;
  std::function<void()> leavingApplication;
  std::function<void(const std::string& type, double amount)> rewarded;
};

enum class AdPosition { Top, Bottom, Center };

class BannerView {
 public:
  virtual ~BannerView() = default;
  AdEvents events;
  virtual void Load(const AdRequest& request) = 0;
  virtual void Destroy() = 0;  // hides it for good; safe to call twice
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  AdEvents events;
  virtual void Load(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;  // shows a loaded advert; nothing otherwise
  virtual void Destroy() = 0;
};

class RewardedVideo {
 public:
  virtual ~RewardedVideo() = default;
  AdEvents events;
  virtual void Load(const AdRequest& request, const std::string& adUnitId) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

class AdSdk {
 public:
  virtual ~AdSdk() = default;
  virtual void Initialize(const std::string& applicationId) = 0;
  virtual std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, int width, int height,
                                                   AdPosition position) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
  // The one rewarded-video object shared by the whole game.
  virtual RewardedVideo& SharedRewardedVideo() = 0;
};

}  // namespace cabin
