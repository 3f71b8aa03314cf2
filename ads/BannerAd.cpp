/*
 * Requests, tracks and removes one banner view at a time. LoadBannerAd checks the profile and
 * starts a request, the SDK's loaded event ends it in HandleOnAdLoaded, and DestroyBanner takes
 * the view down, whether called directly, by message or from Update in the main menu.
 */
#include "ads/BannerAd.h"

#include "ads/AdSettings.h"
#include "cabin/Log.h"
#include "cabin/Ref.h"
#include "cabin/Scene.h"
#include "cabin/services/Services.h"
#include "road/ProfileStore.h"
#include "road/SceneContract.h"

namespace {
constexpr int kWidth = 320, kHeight = 50;
}  // namespace

void BannerAd::Awake() {
  OnMessage(Message::DestroyBanner, [this](const cabin::MessageArg&) { DestroyBanner(); });
}

void BannerAd::Start() { cabin::DontDestroyOnLoad(gameObject()); }

void BannerAd::Update() {
  // HasAd turns false in DestroyBanner, so this runs once per loaded banner, not on every garage
  // frame.
  if (HasAd && cabin::SceneManager::ActiveSceneName() == SceneName::MainMenu) DestroyBanner();
}

void BannerAd::LoadBannerAd() {
  if (ProfileStore::GetInt(ProfileKey::noads) != 1) RequestBanner();
}

void BannerAd::RequestBanner() {
  // Both flags are set before Load, so an answer that arrives during that call is not overwritten
  // afterwards.
  requesting = true;
  OnMenu = true;
  if (bannerView) bannerView->Destroy();
  bannerView = cabin::Services::adSdk().CreateBanner(AdSettings::Get().bannerUnit, kWidth, kHeight,
                                                     cabin::AdPosition::Center);
  const cabin::Ref<BannerAd> self(this);
  bannerView->events.loaded = [self] {
    if (BannerAd* banner = self.Get())
      banner->HandleOnAdLoaded();
    else
      cabin::Log("ads: a banner loaded after its holder was gone; dropped");
  };
  bannerView->Load(cabin::AdRequest{});
}

void BannerAd::HandleOnAdLoaded() {
  HasAd = true;
  requesting = false;
  if (!OnMenu) DestroyBanner();  // the pause menu closed while it loaded
}

void BannerAd::DestroyBanner() {
  // The view object is kept, and requesting and OnMenu stay as they are.
  if (bannerView) bannerView->Destroy();
  HasAd = false;
}
