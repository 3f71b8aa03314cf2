#pragma once
// What the game talks to when no outside service is installed: every call is logged and answered
// the way an unreachable service would answer (nothing loads, nobody is signed in).
#include <memory>

#include "cabin/services/AdSdk.h"
#include "cabin/services/Browser.h"
#include "cabin/services/GameServices.h"
#include "cabin/services/PublisherHost.h"
#include "cabin/services/SystemInfo.h"

namespace cabin {

class OfflinePublisherHost : public PublisherHost {
 public:
  void Call(std::string_view method, const std::vector<std::string>& args) override;
};

class OfflineAdSdk : public AdSdk {
 public:
  void Initialize(const std::string& applicationId) override;
  std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, int width, int height,
                                           AdPosition position) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
  RewardedVideo& SharedRewardedVideo() override;

 private:
  std::unique_ptr<RewardedVideo> rewarded_;
};

class OfflineGameServices : public GameServices {
 public:
  bool IsSignedIn() const override { return false; }
  void SignIn(Done done) override;
  void ReportProgress(const std::string& achievementId, double progress, Done done) override;
  void ReportScore(int64_t score, const std::string& leaderboardId, Done done) override;
  void ShowAchievements() override;
  void ShowLeaderboards() override;
};

// Hands links to xdg-open with an argument vector (never a shell).
class DesktopBrowser : public Browser {
 public:
  bool Open(const std::string& url) override;
  // Only web and store links are handed over.
  static bool IsAllowedLink(const std::string& url);
};

// Online processors, physical memory, the GL driver's video memory and the locale's language.
class DesktopSystemInfo : public SystemInfo {
 public:
  int ProcessorCount() const override;
  int SystemMemoryMB() const override;
  // What the window's GL driver reported when it was made; 0 when unknown or without a window.
  int GraphicsMemoryMB() const override;
  // Noted by the window once its GL context exists (Mesa's renderer query).
  static void NoteGraphicsMemoryMB(int mb);
  std::string Language() const override;
  // "zh_CN.UTF-8" -> "Chinese"; unknown codes -> "English".
  static std::string LanguageFromLocale(const std::string& locale);
};

}  // namespace cabin
