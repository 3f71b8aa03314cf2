#pragma once
// The loading scene's gate: it holds the loader back until an interstitial has been shown and closed,
// has failed to load, or 10 seconds have passed, whichever comes first; then it switches on the
// loader (`loadinng` on the root of its hierarchy) and removes its own object. The first loading
// after installation, and every loading with "noads" = 1, lets the loader go at once; "FirstPlay" is
// set either way.
//
// The interstitial belongs to the gate: once the gate has given up, a late answer is dropped and an
// interstitial still on screen goes with it.
#include <memory>

#include "cabin/Component.h"
#include "cabin/Ref.h"
#include "cabin/services/AdSdk.h"

namespace cabin {
class Image;
}

class CallAndShowInterstitial : public cabin::Component {
 public:
  static constexpr float kLongestWait = 10.0f;  // seconds the loader is held back at most
  static constexpr float kFillSpan = 15.0f;     // the bar stands at two thirds when the wait ends

  cabin::Ref<cabin::Image> fillimg;  // fill 0..1
  std::unique_ptr<cabin::InterstitialAd> Inters;
  bool ShowOnce = false;
  float timer = 0.0f;

  void Start() override;
  void Update() override;

  void HandleAdLoaded();
  void HandleAdFailedToLoad();
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleAdLeavingApplication();

 private:
  void RequestInterstitial();
  void LetLoaderGo();
  bool gone_ = false;
};
