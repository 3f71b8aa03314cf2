/*
 * Runs two separate paths around rewarded videos. The SDK's events keep the shared video loaded
 * and switch the reward buttons with it. Payment goes another way: Video counts a request and
 * calls the host through ADManager, and the Reward message leads to RewardCallback, which checks
 * the count before Reward pays. Start must run before a video can be loaded, since it sets the
 * shared pointer.
 */
#include "ads/RewardAd.h"

#include "ads/ADManager.h"
#include "ads/AdEventHandler.h"
#include "ads/AdSettings.h"
#include "cabin/Log.h"
#include "cabin/Scene.h"
#include "cabin/services/Services.h"
#include "cockpit/RadioHudControls.h"
#include "menu/MenuEngine.h"
#include "road/ProfileStore.h"
#include "road/SceneContract.h"

namespace {
constexpr int kBudgetReward = 500;

template <typename F>
std::function<void()> ForPlacement(const cabin::Ref<RewardAd>& placement, F handler) {
  return AdEventHandler(placement, handler, "ads: rewarded-video event after its scene was gone; dropped");
}
}  // namespace

void RewardAd::Awake() {
  OnMessage(Message::Reward, [this](const cabin::MessageArg&) { RewardCallback(); });
}

void RewardAd::Start() {
  rewardBasedVideo = &cabin::Services::adSdk().SharedRewardedVideo();
  // The video is shared by every scene: the placement of the scene in front takes its events.
  const cabin::Ref<RewardAd> self(this);
  // These assignments replace the handlers of an earlier placement, so the one started last
  // receives the events. They come before the first request so that its answer is not missed.
  cabin::AdEvents& events = rewardBasedVideo->events;
  events.loaded = ForPlacement(self, &RewardAd::HandleRewardBasedVideoLoaded);
  const auto failed = ForPlacement(self, &RewardAd::HandleRewardBasedVideoFailedToLoad);
  events.failedToLoad = [failed](const std::string&) { failed(); };
  events.opening = ForPlacement(self, &RewardAd::HandleRewardBasedVideoOpened);
  events.started = ForPlacement(self, &RewardAd::HandleRewardBasedVideoStarted);
  events.closed = ForPlacement(self, &RewardAd::HandleRewardBasedVideoClosed);
  events.leavingApplication = ForPlacement(self, &RewardAd::HandleRewardBasedVideoLeftApplication);
  // Cleared so that a handler left on the shared video cannot pay in addition to the host.
  events.rewarded = nullptr;  // rewards come from the publisher host
  RequestRewardBasedVideo();
}

void RewardAd::RequestRewardBasedVideo() {
  if (rewardBasedVideo) rewardBasedVideo->Load(cabin::AdRequest{}, AdSettings::Get().rewardedUnit);
}

void RewardAd::ShowButtons(bool shown) {
  if (cabin::SceneObject* group = ToggleButtons.Get()) group->SetActive(shown);
  for (const auto& more : AlsoToggled)
    if (cabin::SceneObject* o = more.Get()) o->SetActive(shown);
}

void RewardAd::Video(int x) {
  tip = x;
  // Counted before the call, so that a host answering at once already finds a video to be paid.
  // ShowVideo does not forward the object and message names given here.
  ++pending_;
  ADManager::Instance().ShowVideo("PauseGems", std::string(ObjectName::ADSManager),
                                  std::string(Message::Reward));
}

void RewardAd::RewardCallback() {
  // One Video call and two callbacks: the first takes pending_ from 1 to 0 and pays, the second
  // finds 0 and is refused.
  if (pending_ <= 0) {
    cabin::Log("ads: a PauseGems reward nobody asked for; not paid");
    return;
  }
  --pending_;
  Reward();
}

void RewardAd::Reward() {
  // The diamond is stored whatever the scene; only the HUD refresh below is limited to the drive.
  ProfileStore::AddInt(ProfileKey::Dias, 1);
  if (cabin::SceneManager::ActiveSceneName() != SceneName::PlayScene) return;
  if (cabin::SceneObject* canvas = cabin::Find(ObjectName::Canvas))
    if (auto* hud = canvas->GetComponent<RadioHudControls>()) hud->WriteStats();
}

void RewardAd::RewriteFigures() {
  if (cabin::SceneManager::ActiveSceneName() == SceneName::PlayScene) {
    if (cabin::SceneObject* canvas = cabin::Find(ObjectName::Canvas))
      if (auto* hud = canvas->GetComponent<RadioHudControls>()) hud->WriteStats();
    return;
  }
  // The garage's MenuEngine is looked up on this same object, whereas the drive's HUD is found
  // through the canvas.
  if (auto* garage = GetComponent<MenuEngine>()) garage->printbudget();
}

// Nothing subscribes this; a control may invoke it. Button 0 pays a diamond, button 1 the garage's
// budget reward.
void RewardAd::HandleRewardBasedVideoRewarded() {
  // tip starts at 0, so without an earlier Video call this pays a diamond. Other values pay
  // nothing but still hide the buttons and request a new video. pending_ is not touched.
  if (tip == 0)
    ProfileStore::AddInt(ProfileKey::Dias, 1);
  else if (tip == 1)
    ProfileStore::AddInt(ProfileKey::Budget, kBudgetReward);
  ShowButtons(false);
  RewriteFigures();
  RequestRewardBasedVideo();
}

void RewardAd::HandleRewardBasedVideoLoaded() { ShowButtons(true); }
// No new request is made here, so the buttons stay hidden until a later load succeeds.
void RewardAd::HandleRewardBasedVideoFailedToLoad() { ShowButtons(false); }
void RewardAd::HandleRewardBasedVideoOpened() { cabin::Log("HandleRewardBasedVideoOpened event received"); }
void RewardAd::HandleRewardBasedVideoStarted() { cabin::Log("HandleRewardBasedVideoStarted event received"); }
void RewardAd::HandleRewardBasedVideoClosed() {
  // A shown video is used up, so the next one is requested; its loaded event brings the buttons
  // back.
  RequestRewardBasedVideo();
  ShowButtons(false);
}
void RewardAd::HandleRewardBasedVideoLeftApplication() {
  cabin::Log("HandleRewardBasedVideoLeftApplication event received");
}
