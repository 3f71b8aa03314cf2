/*
 * Delays the scene's loader behind an interstitial. Start either lets the loader go at once or
 * requests the advert; from then on the SDK's events and the timer in Update compete to end the
 * wait. All of these routes meet in LetLoaderGo, where gone_ lets only the first one act.
 */
#include "ads/CallAndShowInterstitial.h"

#include "ads/AdEventHandler.h"
#include "ads/AdSettings.h"
#include "cabin/Log.h"
#include "cabin/Scene.h"
#include "cabin/Time.h"
#include "cabin/services/Services.h"
#include "cabin/ui/Image.h"
#include "road/ProfileStore.h"
#include "road/SwitchHolds.h"
#include "road/loadinng.h"

namespace {
constexpr const char* kDropped = "ads: interstitial event after the loading scene's gate was gone; dropped";
template <typename F>
std::function<void()> ForGate(const cabin::Ref<CallAndShowInterstitial>& gate, F handler) {
  return AdEventHandler(gate, handler, kDropped);
}
}  // namespace

void CallAndShowInterstitial::Start() {
  SwitchHolds::UnfreezeTimeAll();
  // FirstPlay not yet 1 means no advert: that run stores 1 below, and the next run requests one
  // unless noads is 1.
  if (ProfileStore::GetInt(ProfileKey::noads) != 1 && ProfileStore::GetInt(ProfileKey::FirstPlay) == 1) {
    RequestInterstitial();
    return;
  }
  ProfileStore::SetInt(ProfileKey::FirstPlay, 1);
  LetLoaderGo();
}

void CallAndShowInterstitial::RequestInterstitial() {
  const AdSettings& settings = AdSettings::Get();
  Inters = cabin::Services::adSdk().CreateInterstitial(settings.interstitialUnit);
  const cabin::Ref<CallAndShowInterstitial> self(this);
  cabin::AdEvents& events = Inters->events;
  // The handlers are attached before Load, so that an early answer finds them in place.
  events.loaded = ForGate(self, &CallAndShowInterstitial::HandleAdLoaded);
  const auto failed = ForGate(self, &CallAndShowInterstitial::HandleAdFailedToLoad);
  events.failedToLoad = [failed](const std::string& reason) {
    cabin::Log("ads: interstitial failed to load (" + reason + ")");
    failed();
  };
  events.opening = ForGate(self, &CallAndShowInterstitial::HandleAdOpened);
  events.closed = ForGate(self, &CallAndShowInterstitial::HandleAdClosed);
  events.leavingApplication = ForGate(self, &CallAndShowInterstitial::HandleAdLeavingApplication);
  cabin::AdRequest request;
  if (!settings.testDevice.empty()) request.testDevices.push_back(settings.testDevice);
  Inters->Load(request);
}

void CallAndShowInterstitial::Update() {
  if (gone_) return;
  if (timer < kLongestWait) {
    // The clock keeps running while the advert is on screen. At 9.99 s a 0.02 s frame gives 10.01
    // and a bar of about 0.67; the following Update lets the loader go.
    timer += cabin::Time::deltaTime();
    if (cabin::Image* bar = fillimg.Get()) bar->fillAmount = timer / kFillSpan;
    return;
  }
  LetLoaderGo();
}

void CallAndShowInterstitial::HandleAdLoaded() {
  cabin::Log("HandleAdLoaded event received");
  // A repeated loaded event must not show the same interstitial twice.
  if (ShowOnce) return;
  ShowOnce = true;
  if (Inters) Inters->Show();
}

void CallAndShowInterstitial::HandleAdFailedToLoad() { LetLoaderGo(); }
void CallAndShowInterstitial::HandleAdClosed() { LetLoaderGo(); }
void CallAndShowInterstitial::HandleAdOpened() { cabin::Log("HandleAdOpened event received"); }
void CallAndShowInterstitial::HandleAdLeavingApplication() {
  cabin::Log("HandleAdLeavingApplication event received");
}

void CallAndShowInterstitial::LetLoaderGo() {
  if (gone_) return;  // a close after the time limit, or a failure after a close
  // Set first, so that Update and later events return early even if they still reach this gate.
  gone_ = true;
  if (auto* loader = transform().root().gameObject().GetComponent<loadinng>())
    loader->SetEnabled(true);
  else
    cabin::Log("ads: no loader on the loading scene's root; nothing to let go");
  // This removes the whole object, so the gate has to sit below the root: on the root it would
  // take the loader with it.
  cabin::Destroy(gameObject());
}
