// The desktop stand-in advertising SDK: load answers per mode, the marked adverts it draws, and
// answers for adverts that are gone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "cabin/Application.h"
#include "cabin/Engine.h"
#include "cabin/Log.h"
#include "cabin/Scene.h"
#include "cabin/ui/Button.h"
#include "services/DesktopAdSdk.h"

using namespace cabin;

namespace {

class DesktopAdSdkTest : public ::testing::Test {
 protected:
  DesktopAdSdkTest() {
    SetLogQuiet(true);
    Application::SetHeadless(true);
  }
  ~DesktopAdSdkTest() override { SetLogQuiet(false); }
  // Adding a half rounds to the nearest frame at 60 a second: 1.1 s gives 66.5, cut to 66 frames.
  void Seconds(float s) { engine.RunFrames(static_cast<int>(s * 60.0f + 0.5f)); }
  static DesktopAdSettings In(DesktopAdSettings::Mode mode) {
    DesktopAdSettings s;
    s.mode = mode;
    s.loadSeconds = 1.0f;
    s.slowSeconds = 30.0f;
    s.interstitialSeconds = 2.0f;
    return s;
  }
  Engine engine;
};

TEST_F(DesktopAdSdkTest, EachModeAnswersALoadItsOwnWay) {
  using Mode = DesktopAdSettings::Mode;
  struct Case {
    Mode mode;
    float after;
    const char* answer;  // "", "loaded", "failed"
  };
  // Normal is read on both sides of its 1 s load. Slow is still silent at 10.5 s, which shows that
  // it waits for slowSeconds (30) and not loadSeconds. Fail and Off must have answered within
  // three frames.
  const Case cases[] = {{Mode::Normal, 0.5f, ""},      {Mode::Normal, 1.1f, "loaded"},
                        {Mode::Fail, 0.05f, "failed"}, {Mode::Off, 0.05f, "failed"},
                        {Mode::Slow, 10.5f, ""},       {Mode::Slow, 30.5f, "loaded"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " after " << c.after);
    DesktopAdSdk sdk(In(c.mode));
    // Made anew for each row, so an answer from an earlier row cannot satisfy this one; still
    // empty means no answer yet.
    std::string banner, interstitial, rewarded;
    auto b = sdk.CreateBanner("unit", 320, 50, AdPosition::Center);
    b->events.loaded = [&] { banner = "loaded"; };
    b->events.failedToLoad = [&](const std::string&) { banner = "failed"; };
    auto i = sdk.CreateInterstitial("unit");
    i->events.loaded = [&] { interstitial = "loaded"; };
    i->events.failedToLoad = [&](const std::string&) { interstitial = "failed"; };
    RewardedVideo& r = sdk.SharedRewardedVideo();
    r.events.loaded = [&] { rewarded = "loaded"; };
    r.events.failedToLoad = [&](const std::string&) { rewarded = "failed"; };
    b->Load({});
    i->Load({});
    r.Load({}, "unit");
    Seconds(c.after);
    EXPECT_EQ(banner, c.answer);
    EXPECT_EQ(interstitial, c.answer);
    EXPECT_EQ(rewarded, c.answer);
    EXPECT_EQ(Find(kStandInBanner) != nullptr, std::string(c.answer) == "loaded")
        << "a loaded banner is drawn";
    b.reset();
    Seconds(0.1f);
    EXPECT_EQ(Find(kStandInBanner), nullptr) << "a banner that is gone is not drawn";
  }
}

TEST_F(DesktopAdSdkTest, AnAnswerForADestroyedAdvertIsDropped) {
  DesktopAdSdk sdk(In(DesktopAdSettings::Mode::Normal));
  int loaded = 0;
  auto destroyed = sdk.CreateBanner("unit", 320, 50, AdPosition::Center);
  destroyed->events.loaded = [&] { ++loaded; };
  destroyed->Load({});
  // The object and its callback live on after Destroy, so a late answer would still be counted.
  destroyed->Destroy();
  auto released = sdk.CreateInterstitial("unit");
  released->events.loaded = [&] { ++loaded; };
  released->Load({});
  // Here the advert itself goes while its load is pending. The wait of 1.5 s then runs past the 1
  // s load.
  released.reset();
  Seconds(1.5f);
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(Find(kStandInBanner), nullptr);
}

TEST_F(DesktopAdSdkTest, TheInterstitialClosesOnlyAfterItsCountdownAndOnlyOnce) {
  DesktopAdSdk sdk(In(DesktopAdSettings::Mode::Normal));
  auto ad = sdk.CreateInterstitial("unit");
  int opened = 0, closed = 0;
  ad->events.opening = [&] { ++opened; };
  ad->events.closed = [&] { ++closed; };
  ad->Load({});
  Seconds(1.1f);
  ASSERT_TRUE(ad->IsLoaded());
  ad->Show();
  ad->Show();  // shown already: nothing more
  engine.RunFrames(2);
  EXPECT_EQ(opened, 1);
  SceneObject* x = Find(kStandInClose);
  ASSERT_NE(x, nullptr);
  Button* button = x->GetComponent<Button>();
  EXPECT_FALSE(button->interactable()) << "the countdown runs first";
  // A press during the countdown must have no effect, not even a delayed one, hence the frames
  // before the check.
  button->Press();
  engine.RunFrames(2);
  EXPECT_EQ(closed, 0);
  Seconds(2.1f);
  ASSERT_TRUE(button->interactable());
  // Both presses land before another frame runs, so the second meets an advert that is already
  // closing and must not report closed again.
  button->Press();
  button->Press();
  engine.RunFrames(2);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Find(kStandInInterstitial), nullptr);
  EXPECT_FALSE(ad->IsLoaded()) << "one show per load";
}

TEST_F(DesktopAdSdkTest, ModeNamesAndTheEnvironment) {
  DesktopAdSettings::Mode m{};
  for (const auto& [text, mode] :
       {std::pair{"on", DesktopAdSettings::Mode::Normal}, std::pair{"off", DesktopAdSettings::Mode::Off},
        std::pair{"fail", DesktopAdSettings::Mode::Fail}, std::pair{"slow", DesktopAdSettings::Mode::Slow}}) {
    ASSERT_TRUE(DesktopAdSettings::ParseMode(text, m)) << text;
    EXPECT_EQ(m, mode);
  }
  EXPECT_FALSE(DesktopAdSettings::ParseMode("OFF ", m));
  setenv("CABIN_ADS", "slow", 1);
  EXPECT_EQ(DesktopAdSettings::Load("").mode, DesktopAdSettings::Mode::Slow);
  setenv("CABIN_ADS", "sometimes", 1);
  EXPECT_EQ(DesktopAdSettings::Load("").mode, DesktopAdSettings::Mode::Normal) << "a bad value is ignored";
  // The variable belongs to the whole process: left set, it would still be there for the settings
  // file check below and for later tests.
  unsetenv("CABIN_ADS");
  EXPECT_EQ(DesktopAdSettings::Load(std::string(CABIN_DATA_DIR) + "/settings.json").mode,
            DesktopAdSettings::Mode::Normal);
}

}  // namespace
