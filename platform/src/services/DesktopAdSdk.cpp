/*
 * Simulates adverts on a desktop without fetching any. Each advert object answers a load through
 * an AdvertTimer, after a time or with a failure chosen by the settings, and reports back through
 * its events. Banners and interstitials draw placeholder panels on canvases of their own, while
 * the rewarded video only goes through its events. Every pending callback checks a token shared
 * with its advert, so it can arrive after the advert is gone without touching it. The settings
 * start from defaults, then take the JSON file, then the environment.
 */
#include "DesktopAdSdk.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "AdvertTimer.h"
#include "OverlayCanvas.h"
#include "StandInInterstitial.h"
#include "cabin/DataFile.h"
#include "cabin/Engine.h"
#include "cabin/Log.h"
#include "cabin/Scene.h"
#include "cabin/ui/Image.h"
#include "cabin/ui/RectTransform.h"
#include "cabin/ui/Text.h"

namespace cabin {
namespace {

using Mode = DesktopAdSettings::Mode;
// Upper limit in seconds for each time in the settings file.
constexpr float kLongestWait = 600.0f;
// A banner's size is in density-independent units; the stand-in draws it as a phone of density 2
// would, on the 1920 x 1080 reference canvas.
constexpr float kDensity = 2.0f;
constexpr int kBannerOrder = 900;  // over the game's canvases, under an interstitial

// Gives the spelling that ParseMode reads back, so Normal prints as "on".
const char* ModeName(Mode m) {
  switch (m) {
    case Mode::Off:
      return "off";
    case Mode::Fail:
      return "fail";
    case Mode::Slow:
      return "slow";
    case Mode::Normal:
      break;
  }
  return "on";
}

std::string Describe(const AdRequest& request) {
  std::string out;
  for (const std::string& device : request.testDevices) out += " test device " + device;
  return out;
}

// What each desktop advert shares: the settings, and a token its pending answers check, so an answer
// for an advert that has been destroyed (or whose owner went with its scene) is dropped.
class StandInAd {
 public:
  explicit StandInAd(const DesktopAdSettings& s) : settings_(s) {}
  // The flag is needed besides the weak pointer: a callback that is running holds the token
  // locked, so if the advert is destroyed meanwhile, the token still exists but reads false.
  ~StandInAd() { *alive_ = false; }
  StandInAd(const StandInAd&) = delete;
  StandInAd& operator=(const StandInAd&) = delete;

 protected:
  // Answers a load as the settings choose: loadedFn after the load time, or failedFn with a reason.
  void AnswerLoad(const char* what, std::function<void()> loadedFn,
                  std::function<void(const std::string&)> failedFn) {
    const std::weak_ptr<bool> alive = alive_;
    // Wraps either kind of answer, with or without a reason argument. The pointer in what is kept
    // until the timer fires, so callers must pass a string literal or something that lives as
    // long.
    const auto ifAlive = [alive, what](auto fn) {
      return [alive, what, fn = std::move(fn)](auto&&... args) {
        const auto token = alive.lock();
        if (!token || !*token) {
          Log(std::string("ads: ") + what + " answer after the advert was destroyed; dropped");
          return;
        }
        fn(args...);
      };
    };
    switch (settings_.mode) {
      case Mode::Off:
        // A wait of 0 still answers from the timer's Update and not from inside Load, so the
        // caller has returned from Load before its handler runs.
        AdvertTimer::After(0.0f, [f = ifAlive(failedFn)] { f(std::string("no advertising service")); });
        return;
      case Mode::Fail:
        AdvertTimer::After(0.0f, [f = ifAlive(failedFn)] { f(std::string("no fill")); });
        return;
      case Mode::Slow:
        // Slow still succeeds; only the wait differs from the normal mode.
        AdvertTimer::After(settings_.slowSeconds, ifAlive(loadedFn));
        return;
      case Mode::Normal:
        AdvertTimer::After(settings_.loadSeconds, ifAlive(loadedFn));
        return;
    }
  }
  // An event of the advert, in a later frame, if the advert still exists then.
  void Later(std::function<void()> fn) {
    Engine* engine = Engine::CurrentOrNull();
    // Without an engine there is no later frame to post to, so the event is dropped.
    if (!engine || !fn) return;
    // The token is looked up when the posted function runs, because the advert may be destroyed
    // between posting and running.
    engine->Post([alive = std::weak_ptr<bool>(alive_), fn = std::move(fn)] {
      if (const auto token = alive.lock(); token && *token) fn();
    });
  }

  const DesktopAdSettings settings_;  // a copy: an advert may outlive the SDK that made it
  // Pending callbacks hold only weak pointers to it, so the advert's destruction ends it unless
  // one of them is running.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Calling an empty std::function throws, and a game need not subscribe to every event.
void Fire(const std::function<void()>& event) {
  if (event) event();
}

// A banner has no Show: a successful load puts the strip on screen at once, and it stays until
// Destroy, the destructor or the next successful load.
class DesktopBanner : public BannerView, StandInAd {
 public:
  DesktopBanner(const DesktopAdSettings& s, std::string unit, int w, int h, AdPosition p)
      : StandInAd(s), unit_(std::move(unit)), width_(w), height_(h), position_(p) {}
  ~DesktopBanner() override { TakeDown(); }

  void Load(const AdRequest& request) override {
    if (destroyed_) return;
    Log("ads: banner " + unit_ + " loading" + Describe(request));
    AnswerLoad(
        "banner",
        [this] {
          // Destroy leaves the C++ object in place, so the token is still valid here and only this
          // flag stops a late answer from putting the strip back up.
          if (destroyed_) return;
          PutUp();
          Log("ads: banner " + unit_ + " loaded");
          // Fired last, when the strip already stands and nothing here touches the banner any
          // more.
          Fire(events.loaded);
        },
        [this](const std::string& reason) {
          Log("ads: banner " + unit_ + " failed to load: " + reason);
          if (events.failedToLoad) events.failedToLoad(reason);
        });
  }
  void Destroy() override {
    destroyed_ = true;
    TakeDown();
  }

 private:
  void PutUp() {
    // A repeated load replaces the strip instead of stacking a second one on it.
    TakeDown();
    SceneObject& root = CreateObject(kStandInBanner);
    DontDestroyOnLoad(root);  // the real banner floats over the app, not inside a scene
    MakeOverlayCanvas(root, kBannerOrder);
    // A fraction of the canvas height: 1 is the top edge, 0 the bottom, and every other position
    // falls to the middle.
    const float y = position_ == AdPosition::Top ? 1.0f : position_ == AdPosition::Bottom ? 0.0f : 0.5f;
    // A 320 x 50 banner becomes 640 x 100 canvas units.
    const Vec2 size(static_cast<float>(width_) * kDensity, static_cast<float>(height_) * kDensity);
    SceneObject& strip = CreateObject("Strip", &root);
    RectTransform::Of(strip).Place(Vec2(0.5f, y), Vec2(0.5f, y), Vec2(0.0f), size);
    strip.AddComponent<Image>().color = Vec4(1.0f, 0.82f, 0.1f, 1.0f);
    SceneObject& inner = CreateObject("Inner", &strip);
    // The dark face is inset by 6 units, so the yellow strip behind it shows as a frame.
    RectTransform::Of(inner).Stretch(Vec4(6.0f));
    Image& face = inner.AddComponent<Image>();
    face.color = Vec4(0.12f, 0.1f, 0.18f, 1.0f);
    // Face and label are left out of pointer hits, which leaves the strip's own image as the
    // banner's target.
    face.raycastTarget = false;
    SceneObject& label = CreateObject("Label", &inner);
    RectTransform::Of(label).Stretch();
    Text& text = label.AddComponent<Text>();
    text.text = "AD  stand-in banner " + std::to_string(width_) + "x" + std::to_string(height_);
    text.fontSize = 34.0f;
    text.alignment = TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    shown_ = &root;
  }
  void TakeDown() {
    // The qualified name is needed, since the member Destroy hides the free function.
    if (SceneObject* o = shown_.Get()) cabin::Destroy(*o);
    shown_ = nullptr;
  }

  std::string unit_;
  int width_, height_;
  AdPosition position_;
  bool destroyed_ = false;
  Ref<SceneObject> shown_;
};

// Goes from Load through IsLoaded to Show, which opens a panel; the panel's closing brings the
// closed event. Each further show needs another load.
class DesktopInterstitial : public InterstitialAd, StandInAd {
 public:
  DesktopInterstitial(const DesktopAdSettings& s, std::string unit) : StandInAd(s), unit_(std::move(unit)) {}
  ~DesktopInterstitial() override { TakeDown(); }

  void Load(const AdRequest& request) override {
    if (destroyed_) return;
    Log("ads: interstitial " + unit_ + " loading" + Describe(request));
    AnswerLoad(
        "interstitial",
        [this] {
          if (destroyed_) return;
          loaded_ = true;
          Log("ads: interstitial " + unit_ + " loaded");
          Fire(events.loaded);
        },
        [this](const std::string& reason) {
          Log("ads: interstitial " + unit_ + " failed to load: " + reason);
          if (events.failedToLoad) events.failedToLoad(reason);
        });
  }
  bool IsLoaded() const override { return loaded_ && !destroyed_; }
  void Show() override {
    // A Show while a panel is open returns before loaded_ is cleared, so an advert loaded in the
    // meantime is not used up.
    if (!IsLoaded() || panel_) return;
    loaded_ = false;  // one show per load, as with a real interstitial
    panel_ = &StandInInterstitial::Open(settings_.interstitialSeconds,
                                        [this, alive = std::weak_ptr<bool>(alive_)] {
                                          // The panel is an object of its own and may close after
                                          // the advert has gone, so the token is checked before
                                          // any member is touched.
                                          if (const auto token = alive.lock(); !token || !*token) return;
                                          panel_ = nullptr;
                                          // Posted after panel_ is cleared, so a handler that has
                                          // loaded again can call Show straight away.
                                          Later([this] { Fire(events.closed); });
                                        });
    Later([this] { Fire(events.opening); });
  }
  void Destroy() override {
    destroyed_ = true;
    TakeDown();
  }

 private:
  void TakeDown() {
    if (StandInInterstitial* p = panel_.Get()) cabin::Destroy(p->gameObject());
    panel_ = nullptr;
  }

  std::string unit_;
  bool loaded_ = false;
  bool destroyed_ = false;
  Ref<StandInInterstitial> panel_;
};

// Only loaded here: the game shows rewarded videos through the publisher host, whose desktop stand-in
// plays a simulated video and makes the reward callback.
class DesktopRewarded : public RewardedVideo, StandInAd {
 public:
  explicit DesktopRewarded(const DesktopAdSettings& s) : StandInAd(s) {}

  void Load(const AdRequest& request, const std::string& unit) override {
    if (loading_) return;  // the answer of the load under way serves this one too
    // An advert already in hand is reported again without a new wait, still through a later frame,
    // so the caller sees the same order of events as for a real load.
    if (loaded_) {
      Later([this] { Fire(events.loaded); });
      return;
    }
    loading_ = true;
    Log("ads: rewarded video " + unit + " loading" + Describe(request));
    AnswerLoad(
        "rewarded video",
        [this] {
          // Both flags change before the event, so a handler may call Show or Load at once and
          // find the right state.
          loading_ = false;
          loaded_ = true;
          Fire(events.loaded);
        },
        [this](const std::string& reason) {
          loading_ = false;
          Log("ads: rewarded video failed to load: " + reason);
          if (events.failedToLoad) events.failedToLoad(reason);
        });
  }
  bool IsLoaded() const override { return loaded_; }
  void Show() override {
    if (!loaded_) return;
    // Cleared at once, not when the closed event fires, so a second Show in the same frame does
    // nothing.
    loaded_ = false;
    Log("ads: rewarded videos play through the publisher host on a desktop; this one closes at once");
    // The three events come in one go and in this order; no reward is reported from here.
    Later([this] {
      Fire(events.opening);
      Fire(events.started);
      Fire(events.closed);
    });
  }

 private:
  bool loading_ = false;
  bool loaded_ = false;
};

// Overwrites only the values the file gives correctly; whatever is absent or refused keeps what
// the caller put in s.
void ReadFile(const std::string& file, DesktopAdSettings& s) {
  std::string text, reason;
  if (!ReadDataFile(file, text, reason)) {
    // Having no file is normal and stays silent. The test compares the reason text itself, so it
    // depends on the exact wording that ReadDataFile uses.
    if (reason != "does not exist") Log("ads: " + file + " " + reason + "; desktop advert defaults used");
    return;
  }
  // The last argument turns exceptions off; a syntax error comes back as a discarded value.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return;  // the publisher host reports a bad file
  const auto ads = root.find("desktopAds");
  if (ads == root.end()) return;
  if (!ads->is_object()) {
    Log("ads: \"desktopAds\" in " + file + " is not an object; defaults used");
    return;
  }
  if (const auto mode = ads->find("mode"); mode != ads->end()) {
    if (!mode->is_string() || !DesktopAdSettings::ParseMode(mode->get<std::string>(), s.mode))
      Log("ads: desktopAds.mode must be \"on\", \"off\", \"fail\" or \"slow\"; kept on");
  }
  // Pairs each key with the field it fills, so one loop checks them all and can log the value that
  // was kept.
  const std::pair<const char*, float*> seconds[] = {{"loadSeconds", &s.loadSeconds},
                                                    {"slowSeconds", &s.slowSeconds},
                                                    {"interstitialSeconds", &s.interstitialSeconds}};
  for (const auto& [key, value] : seconds) {
    const auto it = ads->find(key);
    if (it == ads->end()) continue;
    // The type is tested first because get on a string or object throws. The range is checked as a
    // double before narrowing to float: 0 and 600 pass, while -1 and 600.5 are refused.
    if (it->is_number() && it->get<double>() >= 0.0 && it->get<double>() <= kLongestWait)
      *value = it->get<float>();
    else
      Log(std::string("ads: desktopAds.") + key + " must be seconds from 0 to 600; kept " +
          std::to_string(*value));
  }
}

}  // namespace

// Matching is exact and case-sensitive, so "Off" is refused. On false, mode keeps its old value,
// which both callers rely on.
bool DesktopAdSettings::ParseMode(std::string_view text, Mode& mode) {
  const std::pair<std::string_view, Mode> names[] = {{"on", Mode::Normal},
                                                     {"normal", Mode::Normal},
                                                     {"off", Mode::Off},
                                                     {"fail", Mode::Fail},
                                                     {"slow", Mode::Slow}};
  for (const auto& [name, m] : names)
    if (name == text) {
      mode = m;
      return true;
    }
  return false;
}

DesktopAdSettings DesktopAdSettings::Load(const std::string& settingsFile) {
  DesktopAdSettings s;
  if (!settingsFile.empty()) ReadFile(settingsFile, s);
  // Read after the file so that it wins: with "slow" in the file and CABIN_ADS=fail, loads fail.
  // It can change only the mode, not the times, and an empty variable counts as unset.
  if (const char* env = std::getenv("CABIN_ADS"); env && *env)
    if (!ParseMode(env, s.mode)) Log("ads: CABIN_ADS must be on, off, fail or slow; ignored");
  return s;
}

DesktopAdSdk::DesktopAdSdk(DesktopAdSettings settings) : settings_(settings) {}

// Only writes a log line; the create functions below do not depend on it.
void DesktopAdSdk::Initialize(const std::string& applicationId) {
  Log(std::string("ads: desktop stand-in adverts (") + ModeName(settings_.mode) + ") for application " +
      applicationId + "; nothing is fetched");
}

// The caller owns the advert, which takes its own copy of the settings.
std::unique_ptr<BannerView> DesktopAdSdk::CreateBanner(const std::string& adUnitId, int width, int height,
                                                       AdPosition position) {
  return std::make_unique<DesktopBanner>(settings_, adUnitId, width, height, position);
}

std::unique_ptr<InterstitialAd> DesktopAdSdk::CreateInterstitial(const std::string& adUnitId) {
  return std::make_unique<DesktopInterstitial>(settings_, adUnitId);
}

RewardedVideo& DesktopAdSdk::SharedRewardedVideo() {
  // Made on first request and then reused, so all callers share one set of events and one loaded
  // state.
  if (!rewarded_) rewarded_ = std::make_unique<DesktopRewarded>(settings_);
  return *rewarded_;
}

}  // namespace cabin
