/*
 * Each advert handed out shares one Ad record with the ads list, so a test can still read the
 * record after the advert object is gone. Creation goes through Record, which appends the entry;
 * the wrapper then points the entry's events at its own handlers until its destructor runs. Load
 * and Show only update the record: no event fires and loaded does not change until the test does
 * it.
 */
#pragma once
// Test double of the advertising SDK: records what was created, loaded and shown, and lets a test
// fire each advert's events by hand.
#include <memory>
#include <string>
#include <vector>

#include "cabin/services/AdSdk.h"

namespace cabin {

class RecordingAdSdk : public AdSdk {
 public:
  struct Ad {
    std::string kind;  // "banner", "interstitial", "rewarded"
    std::string adUnitId;
    int width = 0, height = 0;
    AdPosition position = AdPosition::Center;
    int loads = 0, shows = 0;
    bool destroyed = false;
    // Set by the test; Load leaves it alone, so IsLoaded answers false until the test changes it.
    bool loaded = false;
    AdRequest lastRequest;
    AdEvents* events = nullptr;  // the live advert's handlers (null once it is gone)
  };

  std::string initializedWith;
  int initializeCalls = 0;
  std::vector<std::shared_ptr<Ad>> ads;

  void Initialize(const std::string& applicationId) override {
    initializedWith = applicationId;
    ++initializeCalls;
  }
  std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, int width, int height,
                                           AdPosition position) override {
    auto ad = Record("banner", adUnitId);
    ad->width = width;
    ad->height = height;
    ad->position = position;
    return std::make_unique<Banner>(ad);
  }
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override {
    return std::make_unique<Interstitial>(Record("interstitial", adUnitId));
  }
  RewardedVideo& SharedRewardedVideo() override {
    // Made on first use, so ads gains a single rewarded entry however often this is called; its
    // unit id stays empty until Load names one.
    if (!rewarded_) rewarded_ = std::make_unique<Rewarded>(Record("rewarded", ""));
    return *rewarded_;
  }

  // The newest advert of a kind, or null.
  std::shared_ptr<Ad> Last(const std::string& kind) const {
    // Searches from the back because Record appends: after banner, interstitial, banner, asking
    // for "banner" gives the third entry, destroyed or not.
    for (auto it = ads.rbegin(); it != ads.rend(); ++it)
      if ((*it)->kind == kind) return *it;
    return nullptr;
  }

 private:
  std::shared_ptr<Ad> Record(const std::string& kind, const std::string& unit) {
    auto ad = std::make_shared<Ad>();
    ad->kind = kind;
    ad->adUnitId = unit;
    ads.push_back(ad);
    return ad;
  }
  struct Banner : BannerView {
    explicit Banner(std::shared_ptr<Ad> a) : ad(std::move(a)) { ad->events = &events; }
    // The record can outlive this object, so its pointer into it is cleared here; Destroy alone
    // leaves the pointer set.
    ~Banner() override { ad->events = nullptr; }
    void Load(const AdRequest& r) override {
      ++ad->loads;
      ad->lastRequest = r;
    }
    void Destroy() override { ad->destroyed = true; }
    std::shared_ptr<Ad> ad;
  };
  struct Interstitial : InterstitialAd {
    explicit Interstitial(std::shared_ptr<Ad> a) : ad(std::move(a)) { ad->events = &events; }
    ~Interstitial() override { ad->events = nullptr; }
    void Load(const AdRequest& r) override {
      ++ad->loads;
      ad->lastRequest = r;
    }
    bool IsLoaded() const override { return ad->loaded; }
    void Show() override { ++ad->shows; }
    void Destroy() override { ad->destroyed = true; }
    std::shared_ptr<Ad> ad;
  };
  struct Rewarded : RewardedVideo {
    explicit Rewarded(std::shared_ptr<Ad> a) : ad(std::move(a)) { ad->events = &events; }
    ~Rewarded() override { ad->events = nullptr; }
    void Load(const AdRequest& r, const std::string& unit) override {
      ++ad->loads;
      ad->lastRequest = r;
      // The shared object can be loaded for different units in turn; the record keeps only the
      // latest.
      ad->adUnitId = unit;
    }
    bool IsLoaded() const override { return ad->loaded; }
    void Show() override { ++ad->shows; }
    std::shared_ptr<Ad> ad;
  };
  std::unique_ptr<RewardedVideo> rewarded_;
};

}  // namespace cabin
