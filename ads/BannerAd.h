#pragma once
// The pause menu's banner, on "AdObj", which survives scene loads. The HUD asks for a banner when the
// pause menu opens and takes it down when the menu closes, during the resume countdown and on the way
// back to the garage; a banner that arrives after the menu closed is taken down on arrival, and none
// stays over the garage. "noads" = 1 asks for none.
//
// A request whose banner never loads leaves `requesting` set, so no second banner is asked for until
// the game restarts: a failing advert service is not asked again and again.
#include <memory>

#include "cabin/Component.h"
#include "cabin/services/AdSdk.h"

class BannerAd : public cabin::Component {
 public:
  std::unique_ptr<cabin::BannerView> bannerView;  // none before the first request
  bool HasAd = false;                             // loaded and not destroyed
  bool requesting = false;                        // a request is under way
  bool OnMenu = false;                            // the pause menu is open: a loading banner may stay

  void LoadBannerAd();
  void DestroyBanner();
  void HandleOnAdLoaded();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void RequestBanner();
};
