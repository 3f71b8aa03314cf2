// The outside-world adapters: host callbacks by object and operation name, link checks, locale
// names, and the offline defaults answering later on the game thread.
#include <gtest/gtest.h>

#include "cabin/Component.h"
#include "cabin/Engine.h"
#include "cabin/Log.h"
#include "cabin/Scene.h"
#include "cabin/services/AdSdk.h"
#include "cabin/services/PublisherHost.h"
#include "cabin/services/Services.h"
#include "services/OfflineServices.h"

using namespace cabin;

namespace {

TEST(HostCallbackTest, ReachesTheNamedOperationAndSkipsMissingTargets) {
  Engine engine;
  // Registers its operations in Awake. The callbacks below arrive without a frame in between, so
  // Awake must have run by the time AddComponent returns.
  struct Canvas : Component {
    int gifts = 0;
    std::string value;
    void Awake() override {
      OnMessage("GiftGema", [this](const MessageArg&) { ++gifts; });
      // std::get throws if the argument holds anything but a string, so this operation must be
      // called with a text payload. The first one ignores its argument and can be called without.
      OnMessage("setMoreGame", [this](const MessageArg& a) { value = std::get<std::string>(a); });
    }
  };
  auto& canvas = CreateObject("MainCanvas").AddComponent<Canvas>();
  EXPECT_TRUE(DeliverHostCallback("MainCanvas", "GiftGema"));
  EXPECT_TRUE(DeliverHostCallback("MainCanvas", "setMoreGame", "-1"));
  SetLogQuiet(true);
  // A missing object and a missing operation each return false, and neither may touch the canvas:
  // gifts is still 1 at the end.
  EXPECT_FALSE(DeliverHostCallback("NoSuchObject", "GiftGema"));
  EXPECT_FALSE(DeliverHostCallback("MainCanvas", "NoSuchOperation"));
  SetLogQuiet(false);
  EXPECT_EQ(canvas.gifts, 1);
  EXPECT_EQ(canvas.value, "-1");
}

TEST(DesktopBrowserTest, HandsOverOnlyWebAndStoreLinks) {
  // Only http, https and market links pass. "-h" has no scheme and would look like an option on a
  // command line, and a space is refused even in an otherwise good https link.
  const struct {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://example.org/cabinroad", true},
      {"http://example.org", true},
      {"market://details?id=some.game", true},
      {"file:///etc/passwd", false},
      {"-h", false},
      {"https://example.org/a b", false},
      {"javascript:alert(1)", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(DesktopBrowser::IsAllowedLink(c.url), c.allowed) << c.url;
}

TEST(DesktopSystemInfoTest, NamesTheLanguageOfTheLocale) {
  EXPECT_EQ(DesktopSystemInfo::LanguageFromLocale("zh_CN.UTF-8"), "Chinese");
  EXPECT_EQ(DesktopSystemInfo::LanguageFromLocale("tr_TR"), "Turkish");
  // The plain C locale names no language and falls back to English. The part after the dot, as in
  // zh_CN.UTF-8, plays no role.
  EXPECT_EQ(DesktopSystemInfo::LanguageFromLocale("C"), "English");
  // These values come from the machine the test runs on, so only lower bounds can be checked.
  EXPECT_GE(DesktopSystemInfo().ProcessorCount(), 1);
  EXPECT_GT(DesktopSystemInfo().SystemMemoryMB(), 0);
}

TEST(OfflineServicesTest, AdvertsFailLaterOnTheGameThread) {
  Engine engine;
  Services::ResetAll();
  SetLogQuiet(true);
  auto banner = Services::adSdk().CreateBanner("unit", 320, 50, AdPosition::Center);
  std::string reason;
  // The handler is set before Load so that a failure reported too early, inside the call, would be
  // caught by the next check.
  banner->events.failedToLoad = [&](const std::string& r) { reason = r; };
  banner->Load({});
  EXPECT_TRUE(reason.empty()) << "no handler runs inside the call that caused it";
  // One frame is enough to deliver the failure, and the handler then runs on the thread that runs
  // the frames.
  engine.RunFrames(1);
  EXPECT_FALSE(reason.empty());
  SetLogQuiet(false);
  Services::ResetAll();
}

}  // namespace
