// The banner, the loading scene's interstitial gate and the rewarded-video placement against a
// recording advertising SDK.
#include <gtest/gtest.h>

#include <string>

#include "AdFixture.h"
#include "ads/BannerAd.h"
#include "ads/CallAndShowInterstitial.h"
#include "ads/RewardAd.h"
#include "cabin/Scene.h"
#include "cabin/ui/Image.h"
#include "road/ProfileStore.h"
#include "road/SceneContract.h"
#include "road/loadinng.h"

using cabin::RecordingAdSdk;

namespace {

// Make adds a new banner object on each call and runs one frame before handing it over. Tests that
// loop therefore leave the banners of earlier cases behind.
class BannerTest : public AdFixture {
 protected:
  BannerAd& Make() {
    cabin::SceneObject& o = cabin::CreateObject(ObjectName::AdObj);
    BannerAd& b = o.AddComponent<BannerAd>();
    Frames(1);
    return b;
  }
};

TEST_F(BannerTest, RequestsOnlyWithoutNoadsAndAsksForTheCentredStrip) {
  for (const int noads : {0, 1}) {
    SCOPED_TRACE(noads);
    ProfileStore::SetInt(ProfileKey::noads, noads);
    BannerAd& banner = Make();
    // The recorder keeps the ad from the first case, so the noads case compares with the count
    // just before its own request, not with zero.
    const size_t before = sdk->ads.size();
    banner.LoadBannerAd();
    if (noads == 1) {
      EXPECT_EQ(sdk->ads.size(), before) << "no banner request with noads";
      EXPECT_FALSE(banner.requesting);
      continue;
    }
    const auto ad = sdk->Last("banner");
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->width, 320);
    EXPECT_EQ(ad->height, 50);
    EXPECT_EQ(ad->position, cabin::AdPosition::Center);
    EXPECT_EQ(ad->adUnitId, "cabinroad-banner-pause");
    EXPECT_EQ(ad->loads, 1);
    EXPECT_TRUE(banner.requesting);
    EXPECT_TRUE(banner.OnMenu);
  }
}

TEST_F(BannerTest, WhatALoadedEventDoesDependsOnWhetherTheMenuIsStillOpen) {
  struct Case {
    bool menuStillOpen;
    bool hasAd, destroyed;
  };
  for (const Case c : {Case{true, true, false}, Case{false, false, true}}) {
    SCOPED_TRACE(c.menuStillOpen);
    BannerAd& banner = Make();
    banner.LoadBannerAd();
    // Clearing OnMenu between the request and its answer plays a menu closed while the banner was
    // loading; the late banner must then be destroyed, not kept.
    if (!c.menuStillOpen) banner.OnMenu = false;
    const auto ad = sdk->Last("banner");
    ad->events->loaded();
    EXPECT_EQ(banner.HasAd, c.hasAd);
    EXPECT_FALSE(banner.requesting);
    EXPECT_EQ(ad->destroyed, c.destroyed);
  }
}

TEST_F(BannerTest, AFailedRequestStaysRequestingAndDestroyingNothingOnlyClearsHasAd) {
  BannerAd& banner = Make();
  // HasAd is forced on with no banner behind it, so that the call below has something to clear;
  // the empty ad list shows it asked the SDK for nothing.
  banner.HasAd = true;
  banner.DestroyBanner();  // none was ever created
  EXPECT_FALSE(banner.HasAd);
  EXPECT_TRUE(sdk->ads.empty());

  banner.LoadBannerAd();
  // Called only when a handler is set, so the test holds whether the banner ignores the failure or
  // handles it without clearing requesting.
  if (auto* events = sdk->Last("banner")->events; events->failedToLoad) events->failedToLoad("no fill");
  Frames(2);
  EXPECT_TRUE(banner.requesting) << "a failed banner blocks further requests until restart";
  EXPECT_FALSE(banner.HasAd);
}

TEST_F(BannerTest, TheGarageTakesAShownBannerDown) {
  BannerAd& banner = Make();
  banner.LoadBannerAd();
  sdk->Last("banner")->events->loaded();
  ASSERT_TRUE(banner.HasAd);
  // Goes by object name and message instead of a direct call, so the test also covers that the
  // component answers to that message.
  cabin::Find(ObjectName::AdObj)->SendMessage(Message::DestroyBanner);
  EXPECT_FALSE(banner.HasAd);
  EXPECT_TRUE(sdk->Last("banner")->destroyed);
}

// Builds a loader with a progress bar and the gate beneath it, then watches whether the gate lets
// the loader go. The loader and bar are held as Refs because a scene change can destroy them in
// the middle of a test.
class GateTest : public AdFixture {
 protected:
  void Build() {
    cabin::SceneObject& root = cabin::CreateObject("Loading");
    loader = &root.AddComponent<loadinng>();
    // Starts switched off, so that finding it enabled later means it was let go.
    loader->SetEnabled(false);
    cabin::SceneObject& bar = cabin::CreateObject("Bar", &root);
    fill = &bar.AddComponent<cabin::Image>();
    cabin::SceneObject& o = cabin::CreateObject("InterstitialGate", &root);
    gate = &o.AddComponent<CallAndShowInterstitial>();
    gate->fillimg = fill.Get();
    Frames(1);
  }
  bool GateGone() const { return cabin::Find("InterstitialGate") == nullptr; }
  // A loader that was let go loads the garage, which may already have replaced the test's scene.
  bool LoaderWent() const { return !loader || loader->enabled(); }
  void TearDownScene() {
    // The loader may already have gone with its scene, hence the check. The bar and the gate were
    // built as children of its object.
    if (loader) cabin::Destroy(loader->gameObject());
    Frames(1);
  }
  cabin::Ref<loadinng> loader;
  cabin::Ref<cabin::Image> fill;
  CallAndShowInterstitial* gate = nullptr;
};

TEST_F(GateTest, FirstLoadingAndNoadsLetTheLoaderGoAtOnceAndSetFirstPlay) {
  struct Case {
    int noads, firstPlay;
    bool asks;
  };
  // Only the last case, with noads off and FirstPlay already set, requests an interstitial and
  // holds the loader back.
  for (const Case c : {Case{0, 0, false}, Case{1, 0, false}, Case{1, 1, false}, Case{0, 1, true}}) {
    SCOPED_TRACE(testing::Message() << "noads " << c.noads << " FirstPlay " << c.firstPlay);
    // Each case ends with FirstPlay at 1, so without this wipe the case {1, 0} would really run as
    // {1, 1}.
    ProfileStore::DeleteAll();
    ProfileStore::SetInt(ProfileKey::noads, c.noads);
    if (c.firstPlay) ProfileStore::SetInt(ProfileKey::FirstPlay, 1);
    const size_t before = sdk->ads.size();
    Build();
    EXPECT_EQ(sdk->ads.size() > before, c.asks);
    EXPECT_EQ(LoaderWent(), !c.asks);
    EXPECT_EQ(ProfileStore::GetInt(ProfileKey::FirstPlay), 1);
    if (c.asks) {
      const auto ad = sdk->Last("interstitial");
      EXPECT_EQ(ad->adUnitId, "cabinroad-interstitial-loading");
      EXPECT_EQ(ad->lastRequest.testDevices, std::vector<std::string>{"cabinroad-desktop-test-device"});
    }
    TearDownScene();
  }
}

TEST_F(GateTest, EachAnswerOfTheInterstitialEndsTheWaitOrNot) {
  enum class Answer { None, Loaded, LoadedThenClosed, Failed };
  struct Case {
    Answer answer;
    float seconds;
    bool loaderOn;
    int shows;
  };
  // 9.9 s and 10.1 s lie on either side of the ten-second limit for an unanswered request. A
  // loaded ad is shown but keeps the loader waiting until it closes, while a failure lets it go
  // without a show.
  const Case cases[] = {
      {Answer::None, 9.9f, false, 0},   {Answer::None, 10.1f, true, 0},
      {Answer::Loaded, 2.0f, false, 1}, {Answer::LoadedThenClosed, 0.1f, true, 1},
      {Answer::Failed, 0.1f, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.answer) << " after " << c.seconds << " s");
    ProfileStore::SetInt(ProfileKey::FirstPlay, 1);
    Build();
    const auto ad = sdk->Last("interstitial");
    ASSERT_TRUE(ad);
    if (c.answer != Answer::None && c.answer != Answer::Failed) {
      ad->events->loaded();
      ad->events->loaded();  // a second loaded event shows nothing more
    }
    if (c.answer == Answer::LoadedThenClosed) ad->events->closed();
    if (c.answer == Answer::Failed) ad->events->failedToLoad("no fill");
    // Time runs after the answer has been given; 0.1 s is 6 frames, far short of the limit, so a
    // loader that is on by then was let go by the answer.
    Seconds(c.seconds);
    EXPECT_EQ(LoaderWent(), c.loaderOn);
    EXPECT_EQ(GateGone(), c.loaderOn);
    EXPECT_EQ(ad->shows, c.shows);
    if (!c.loaderOn) {
      // The bar gains a fifteenth each second: 2.0 s gives about 0.13 and 9.9 s gives 0.66.
      EXPECT_NEAR(fill->fillAmount, c.seconds / 15.0f, 0.02f);
    } else if (c.answer == Answer::None && fill) {
      EXPECT_NEAR(fill->fillAmount, 10.0f / 15.0f, 0.02f) << "the bar stops at two thirds";
    }
    TearDownScene();
  }
}

TEST_F(GateTest, AnEventAfterTheGateGaveUpIsDropped) {
  ProfileStore::SetInt(ProfileKey::FirstPlay, 1);
  Build();
  // 630 frames without an answer, which is past the ten-second limit.
  Seconds(10.5f);
  ASSERT_TRUE(GateGone());
  // The gate owned its interstitial, so its events went with it.
  EXPECT_EQ(sdk->Last("interstitial")->events, nullptr);
}

// Puts the reward component on the object whose name host callbacks are addressed to, with a
// separate object standing for the buttons it shows and hides.
class RewardTest : public AdFixture {
 protected:
  RewardAd& Make() {
    cabin::SceneObject& o = cabin::CreateObject(ObjectName::ADSManager);
    buttons = &cabin::CreateObject("ToggleButtons");
    RewardAd& r = o.AddComponent<RewardAd>();
    // Wired before the first frame runs, so the component has its target from the start.
    r.ToggleButtons = buttons;
    Frames(1);
    return r;
  }
  cabin::SceneObject* buttons = nullptr;
};

TEST_F(RewardTest, TheButtonsFollowTheVideosAvailability) {
  RewardAd& reward = Make();
  const auto video = sdk->Last("rewarded");
  ASSERT_TRUE(video);
  EXPECT_EQ(video->loads, 1);
  EXPECT_EQ(video->adUnitId, "cabinroad-rewarded-pausegems");
  struct Step {
    const char* event;
    bool shown;
    int loads;
  };
  // The steps run in order on one video, and loads is a running total. Closing hides the buttons
  // and requests the next video, taking loads from 1 to 2; a failure hides them but requests
  // nothing, so loads stays at 2.
  for (const Step s : {Step{"loaded", true, 1}, Step{"closed", false, 2}, Step{"loaded", true, 2},
                       Step{"failed", false, 2}}) {
    SCOPED_TRACE(s.event);
    const std::string e = s.event;
    if (e == "loaded") video->events->loaded();
    if (e == "closed") video->events->closed();
    if (e == "failed") video->events->failedToLoad("no fill");
    EXPECT_EQ(buttons->activeSelf(), s.shown);
    EXPECT_EQ(video->loads, s.loads);
  }
  // Compares addresses: the component must use the SDK's shared video, not one of its own.
  EXPECT_EQ(reward.rewardBasedVideo, &cabin::Services::adSdk().SharedRewardedVideo());
}

TEST_F(RewardTest, CallbacksByNamePayOncePerAskButADirectRewardAlwaysPays) {
  RewardAd& reward = Make();
  struct Case {
    int asks, callbacks, paid;
  };
  // The number paid is the smaller of asks and callbacks: one ask with two callbacks pays once,
  // and a callback without an ask pays nothing.
  for (const Case c : {Case{0, 1, 0}, Case{1, 1, 1}, Case{1, 2, 1}, Case{2, 2, 2}}) {
    SCOPED_TRACE(testing::Message() << c.asks << " asks, " << c.callbacks << " callbacks");
    // Set back to 3 for each case, so the payment can be read as the difference.
    ProfileStore::SetInt(ProfileKey::Dias, 3);
    host->calls.clear();
    for (int i = 0; i < c.asks; ++i) reward.Video(i);
    ASSERT_EQ(host->calls.size(), static_cast<size_t>(c.asks));
    for (const auto& call : host->calls) {
      EXPECT_EQ(call.method, "PauseGems");
      EXPECT_TRUE(call.args.empty());
    }
    for (int i = 0; i < c.callbacks; ++i) cabin::DeliverHostCallback(ObjectName::ADSManager, Message::Reward);
    EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Dias), 3 + c.paid);
    // The floor of 0 matters for surplus callbacks: no asks and one callback must leave 0 pending,
    // not -1.
    EXPECT_EQ(reward.pendingRewards(), std::max(0, c.asks - c.callbacks));
    while (reward.pendingRewards() > 0) cabin::DeliverHostCallback(ObjectName::ADSManager, Message::Reward);
  }
  // Matches the argument of the last ask made, Video(1) in the case with two asks.
  EXPECT_EQ(reward.tip, 1);
  ProfileStore::SetInt(ProfileKey::Dias, 0);
  // Nothing is pending here, yet both direct calls pay, taking the count from 0 to 2.
  reward.Reward();
  reward.Reward();
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Dias), 2);
}

}  // namespace
