/*
 * Stands in for advertising, publisher and game services where there are none, and answers basic
 * questions about the desktop. Ad loads and game service requests fail through callbacks posted to
 * the engine, so the game follows its usual failure paths. Publisher calls are just logged. The
 * rest opens checked links through xdg-open and reports processors, memory and language, with a
 * fallback when the system gives no usable value.
 */
#include "OfflineServices.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "cabin/Engine.h"
#include "cabin/Log.h"

extern char** environ;

namespace cabin {
namespace {

// Answers come later on the game thread, as a real service's would.
void Later(std::function<void()> fn) {
  // With no engine running, fn is dropped and the callback is not called.
  if (Engine* e = Engine::CurrentOrNull()) e->Post(std::move(fn));
}

class OfflineBanner : public BannerView {
 public:
  void Load(const AdRequest&) override {
    Log("ads: no advertising service here; banner not loaded");
    // The handler is copied into the posted lambda, so it can still run if the banner is destroyed
    // before then.
    if (events.failedToLoad) Later([f = events.failedToLoad] { f("no advertising service"); });
  }
  void Destroy() override {}
};

class OfflineInterstitial : public InterstitialAd {
 public:
  void Load(const AdRequest&) override {
    Log("ads: no advertising service here; interstitial not loaded");
    if (events.failedToLoad) Later([f = events.failedToLoad] { f("no advertising service"); });
  }
  bool IsLoaded() const override { return false; }
  void Show() override {}
  void Destroy() override {}
};

class OfflineRewarded : public RewardedVideo {
 public:
  void Load(const AdRequest&, const std::string&) override {
    if (events.failedToLoad) Later([f = events.failedToLoad] { f("no advertising service"); });
  }
  bool IsLoaded() const override { return false; }
  void Show() override {}
};

std::string JoinArgs(const std::vector<std::string>& args) {
  std::string out;
  for (const auto& a : args) {
    if (!out.empty()) out += ", ";
    out += a;
  }
  return out;
}

}  // namespace

void OfflinePublisherHost::Call(std::string_view method, const std::vector<std::string>& args) {
  std::string line = "host: ";
  line += method;
  if (!args.empty()) {
    line += '(';
    line += JoinArgs(args);
    line += ')';
  }
  Log(line);
}

void OfflineAdSdk::Initialize(const std::string&) { Log("ads: no advertising service here"); }

std::unique_ptr<BannerView> OfflineAdSdk::CreateBanner(const std::string&, int, int, AdPosition) {
  return std::make_unique<OfflineBanner>();
}

std::unique_ptr<InterstitialAd> OfflineAdSdk::CreateInterstitial(const std::string&) {
  return std::make_unique<OfflineInterstitial>();
}

RewardedVideo& OfflineAdSdk::SharedRewardedVideo() {
  // Created on first use and then kept, so handlers set on it stay in place for later callers.
  if (!rewarded_) rewarded_ = std::make_unique<OfflineRewarded>();
  return *rewarded_;
}

void OfflineGameServices::SignIn(Done done) {
  if (done) Later([done] { done(false); });
}
void OfflineGameServices::ReportProgress(const std::string&, double, Done done) {
  if (done) Later([done] { done(false); });
}
void OfflineGameServices::ReportScore(int64_t, const std::string&, Done done) {
  if (done) Later([done] { done(false); });
}
void OfflineGameServices::ShowAchievements() { Log("services: not signed in; no achievements screen"); }
void OfflineGameServices::ShowLeaderboards() { Log("services: not signed in; no leaderboards screen"); }

bool DesktopBrowser::IsAllowedLink(const std::string& url) {
  static const char* const kSchemes[] = {"https://", "http://", "market://"};
  bool schemeOk = false;
  for (const char* s : kSchemes)
    if (url.rfind(s, 0) == 0) schemeOk = true;
  if (!schemeOk || url.size() > 2048) return false;
  // Read as unsigned so that UTF-8 bytes from 0x80 up are not negative and do not fail the test
  // for values below 0x21.
  for (const unsigned char c : url)
    if (c < 0x21 || c == 0x7f) return false;  // no spaces or control characters
  return true;
}

bool DesktopBrowser::Open(const std::string& url) {
  if (!IsAllowedLink(url)) {
    Log("browser: refused to open '" + url + "' (only http, https and market links)");
    return false;
  }
  std::string arg0 = "xdg-open";
  std::string arg1 = url;
  // The link is passed as one argument with no shell in between, so characters such as & or ; have
  // no special meaning here. The array must end with a null pointer.
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    Log("browser: could not start xdg-open for " + url);
    return false;
  }
  // Reap it in the background so no zombie is left behind.
  std::thread([pid] {
    // waitpid blocks until xdg-open ends, which is why it has a thread of its own. The true
    // returned below means the program was started, not that a page appeared.
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  Log("browser: opened " + url);
  return true;
}

int DesktopSystemInfo::ProcessorCount() const {
  const long n = sysconf(_SC_NPROCESSORS_ONLN);
  // sysconf gives -1 on failure; callers get at least 1.
  return n > 0 ? static_cast<int>(n) : 1;
}

int DesktopSystemInfo::SystemMemoryMB() const {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  // Widened before multiplying, since the byte count can exceed a 32-bit long. 4194304 pages of
  // 4096 bytes give 16384 MB.
  return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

namespace {
// Shared by all instances and 0 until a positive size is noted.
int graphicsMemoryMB = 0;
}  // namespace

int DesktopSystemInfo::GraphicsMemoryMB() const { return graphicsMemoryMB; }

void DesktopSystemInfo::NoteGraphicsMemoryMB(int mb) { graphicsMemoryMB = mb > 0 ? mb : 0; }

// Takes the letters before the first other character, in lower case: "de_DE.UTF-8" gives "de" and
// so German. Codes not listed, such as the "c" from "C", give English.
std::string DesktopSystemInfo::LanguageFromLocale(const std::string& locale) {
  std::string code;
  for (char c : locale) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (code == "zh") return "Chinese";
  if (code == "tr") return "Turkish";
  if (code == "de") return "German";
  if (code == "fr") return "French";
  if (code == "es") return "Spanish";
  if (code == "ru") return "Russian";
  if (code == "ja") return "Japanese";
  return "English";
}

std::string DesktopSystemInfo::Language() const {
  // The first variable that is not empty decides: LC_ALL=fr_FR wins over LANG=tr_TR, and an
  // unlisted language there gives English without trying the next one.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(var); v && *v) return LanguageFromLocale(v);
  return "English";
}

}  // namespace cabin
