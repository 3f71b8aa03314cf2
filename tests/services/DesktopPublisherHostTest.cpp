// The desktop publisher host: simulated rewarded videos and their callbacks, the host buttons'
// answers, its settings, and the call counts the autopilot summary reads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "ads/ADManager.h"
#include "cabin/Application.h"
#include "cabin/Engine.h"
#include "cabin/Log.h"
#include "cabin/Scene.h"
#include "cabin/Time.h"
#include "cabin/services/DesktopServices.h"
#include "cabin/services/Services.h"
#include "services/DesktopPublisherHost.h"
#include "store/StoreTestSupport.h"

using namespace cabin;

namespace {

// Counts the host's callbacks by operation.
class CallbackLog : public Component {
 public:
  std::vector<std::string> calls;
  void Listen(const std::string& operation) {
    // The handler keeps its own copy of the operation name, so one log can listen to several
    // operations and still tell them apart.
    OnMessage(operation, [this, operation](const MessageArg& arg) {
      // get_if gives null when the message carries no text. The entry is then the bare name, as in
      // "GiftGema"; with text it becomes "setMoreGame=-1".
      const auto* s = std::get_if<std::string>(&arg);
      calls.push_back(operation + (s ? "=" + *s : ""));
    });
  }
};

// The game's own settings: its reward table is what the host calls back.
DesktopHostSettings ShippedSettings() {
  return DesktopHostSettings::Load(std::string(CABIN_DATA_DIR) + "/settings.json");
}

// Installs a host with the shipped rewards and answers but a 2 s advert. At 60 frames a second
// that is 120 frames, and the frame counts in the tests are chosen around this number.
class DesktopHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogQuiet(true);
    Application::SetHeadless(true);
    DesktopHostSettings settings = ShippedSettings();
    settings.advertSeconds = 2.0f;
    auto h = std::make_unique<DesktopPublisherHost>(settings);
    // Taken before the move, because h is null afterwards. The pointer is good only while this
    // host stays installed, so a test that installs another or calls ResetAll must not use it
    // again.
    host = h.get();
    Services::SetPublisherHost(std::move(h));
  }
  void TearDown() override {
    // TearDown runs before the engine member is destroyed, so the host is let go while the engine
    // still exists.
    Services::ResetAll();
    SetLogQuiet(false);
  }
  CallbackLog& Target(const char* name, std::initializer_list<const char*> operations) {
    auto& log = CreateObject(name).AddComponent<CallbackLog>();
    for (const char* op : operations) log.Listen(op);
    return log;
  }
  Engine engine;
  DesktopPublisherHost* host = nullptr;
};

struct RewardCase {
  const char* video;
  const char* object;
  const char* operation;
};

class RewardTest : public DesktopHostTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTest, WatchedVideoRewardsTheNamedObjectAfterTheAdvert) {
  const RewardCase& c = GetParam();
  // Listens for all three operations, so a wrong reward would show up in the log as well as a
  // missing one.
  CallbackLog& target = Target(c.object, {"GiftGema", "GiftPots", "Reward"});
  ADManager::Instance().ShowVideo(c.video, "ignored", "ignored");
  // 110 frames are about 1.83 s, just short of the 2 s advert; the 20 that follow bring it to
  // about 2.17 s.
  engine.RunFrames(110);
  EXPECT_TRUE(target.calls.empty()) << "not before the advert has played";
  engine.RunFrames(20);
  EXPECT_EQ(target.calls, std::vector<std::string>{c.operation});
  engine.RunFrames(200);
  EXPECT_EQ(target.calls.size(), 1u) << "one reward per video";
  EXPECT_EQ(Find("PublisherAdvert"), nullptr);
}

// The rows must agree with the reward table in the shipped settings. The video name becomes the
// test's suffix, and GoogleTest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Videos, RewardTest,
                         ::testing::Values(RewardCase{"Gema", "MainCanvas", "GiftGema"},
                                           RewardCase{"Pots", "MainCanvas", "GiftPots"},
                                           RewardCase{"PauseGems", "ADSManager", "Reward"}),
                         [](const auto& info) { return std::string(info.param.video); });

TEST_F(DesktopHostTest, AdvertTimeIsRealTimeSoAPausedGameStillGetsItsReward) {
  CallbackLog& target = Target("ADSManager", {"Reward"});
  // With scale 0 game time stands still, so only a clock that ignores the scale can finish the
  // advert in 125 frames. The scale is global and has to be put back.
  Time::SetTimeScale(0.0f);
  host->Call("PauseGems", {});
  engine.RunFrames(125);
  Time::SetTimeScale(1.0f);
  EXPECT_EQ(target.calls.size(), 1u);
}

TEST_F(DesktopHostTest, MissingRewardTargetIsSkippedAndTheAdvertEnds) {
  // No object named MainCanvas exists yet, so the reward finds nobody when the advert ends.
  host->Call("Gema", {});
  engine.RunFrames(130);
  EXPECT_EQ(Find("PublisherAdvert"), nullptr);
  CallbackLog& late = Target("MainCanvas", {"GiftGema"});
  engine.RunFrames(130);
  EXPECT_TRUE(late.calls.empty()) << "a skipped reward is not delivered later";
}

TEST_F(DesktopHostTest, ASecondVideoWhileOneIsShowingIsIgnored) {
  CallbackLog& target = Target("MainCanvas", {"GiftGema", "GiftPots"});
  host->Call("Gema", {});
  engine.RunFrames(30);
  host->Call("Pots", {});
  // Long enough to expose a queued video: Gema ends at about frame 120, and a waiting Pots would
  // have ended by about 240, well before frame 330.
  engine.RunFrames(300);
  EXPECT_EQ(target.calls, std::vector<std::string>{"GiftGema"});
  host->Call("Pots", {});
  engine.RunFrames(130);
  EXPECT_EQ(target.calls.back(), "GiftPots") << "once the first has ended a new one plays";
}

TEST_F(DesktopHostTest, AdvertSurvivesASceneChangeAndRewardsWhatIsThere) {
  // Only this scene creates MainCanvas, so the target does not exist when the video starts. The
  // reward can reach it only if the host looks the name up at the end of the advert.
  SceneManager::Register("HostTestScene", 130,
                         [] { CreateObject("MainCanvas").AddComponent<CallbackLog>().Listen("GiftGema"); });
  host->Call("Gema", {});
  engine.RunFrames(10);
  SceneManager::Load(130);
  engine.RunFrames(130);
  auto* target = Find("MainCanvas")->GetComponent<CallbackLog>();
  EXPECT_EQ(target->calls, std::vector<std::string>{"GiftGema"});
}

TEST_F(DesktopHostTest, HostButtonsAreAnsweredOnTheNextFrameWithMinusOne) {
  CallbackLog& button = Target("MoreGames", {"setMoreGame"});
  host->Call("SetMoreGame", {"MoreGames", "setMoreGame", "-1"});
  EXPECT_TRUE(button.calls.empty()) << "never inside the call";
  engine.RunFrames(1);
  EXPECT_EQ(button.calls, std::vector<std::string>{"setMoreGame=-1"});
}

TEST_F(DesktopHostTest, SettingsGiveOtherAnswers) {
  DesktopHostSettings settings = ShippedSettings();
  settings.answers["SetEmail"] = "helpdesk";
  // Replaces the host from SetUp, so the fixture's host pointer must not be used from here on; the
  // calls go through Services instead.
  Services::SetPublisherHost(std::make_unique<DesktopPublisherHost>(settings));
  CallbackLog& label = Target("Mail", {"setEmail"});
  // The third argument is "-1", yet "helpdesk" arrives: an answer from the settings wins over what
  // the caller passes.
  Services::publisherHost().Call("SetEmail", {"Mail", "setEmail", "-1"});
  Services::publisherHost().Call("SetEmail", {"Mail"});  // malformed: no operation, no answer
  engine.RunFrames(1);
  EXPECT_EQ(label.calls, std::vector<std::string>{"setEmail=helpdesk"});
}

TEST_F(DesktopHostTest, CountsEveryMethodItIsCalledWith) {
  ADManager& ad = ADManager::Instance();
  ad.ShowCtrl();
  ad.ShowCtrl();
  ad.ShowPause();
  ad.TestShowYS();
  ad.TesrShowCP();
  EXPECT_EQ(DesktopHostCallCount("ShowCtrl"), 2);
  EXPECT_EQ(DesktopHostCallCount("ShowPause"), 1);
  // Calls are counted under the exact method name that reaches the host, so TestShowYS does not
  // add to ShowYS.
  EXPECT_EQ(DesktopHostCallCount("ShowYS"), 0);
  Services::ResetAll();
  EXPECT_EQ(DesktopHostCallCount("ShowCtrl"), 0) << "another host installed: nothing to count";
}

class HostSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { SetLogQuiet(true); }
  // Clears the variables here rather than in the test, so they are removed even when an assertion
  // ends it early.
  void TearDown() override {
    unsetenv("CABIN_HOST_SETPOLICY");
    unsetenv("CABIN_HOST_ADVERT_SECONDS");
    SetLogQuiet(false);
  }
  std::string Write(const std::string& text) {
    const std::string file = (dir.path() / "settings.json").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(file) << text;
    return file;
  }
  storetest::TempDir dir;
};

TEST_F(HostSettingsTest, ReadsAdvertLengthAndAnswers) {
  const auto s = DesktopHostSettings::Load(Write(
      R"({"publisherHost": {"advertSeconds": 5, "answers": {"SetMoreGame": "1", "Bogus": "x", "SetPolicy": 3}}})"));
  EXPECT_EQ(s.advertSeconds, 5.0f);
  EXPECT_EQ(s.answers.at("SetMoreGame"), "1");
  // "x" is valid text, so it is the unknown name that gets this entry dropped.
  EXPECT_EQ(s.answers.count("Bogus"), 0u);
  EXPECT_EQ(s.answers.count("SetPolicy"), 0u) << "answers are text";
}

TEST_F(HostSettingsTest, BadOrMissingFilesKeepTheDefaults) {
  // The texts go from no JSON at all, through a wrong type at the top and one level down, to a
  // well-formed file whose length is negative.
  for (const std::string text :
       {"not json", "[1, 2]", R"({"publisherHost": 4})", R"({"publisherHost": {"advertSeconds": -3}})"}) {
    const auto s = DesktopHostSettings::Load(Write(text));
    EXPECT_EQ(s.advertSeconds, 3.0f) << text;
    EXPECT_TRUE(s.answers.empty()) << text;
  }
  EXPECT_EQ(DesktopHostSettings::Load((dir.path() / "none.json").string()).advertSeconds, 3.0f);
}

TEST_F(HostSettingsTest, EnvironmentOverridesTheFile) {
  setenv("CABIN_HOST_SETPOLICY", "0", 1);
  setenv("CABIN_HOST_ADVERT_SECONDS", "0.5", 1);
  const auto s = DesktopHostSettings::Load(Write(R"({"publisherHost": {"answers": {"SetPolicy": "-1"}}})"));
  EXPECT_EQ(s.answers.at("SetPolicy"), "0");
  EXPECT_EQ(s.advertSeconds, 0.5f);
  // A word that is no number counts as not set: the length is the default 3, neither 0 nor the 0.5
  // from before.
  setenv("CABIN_HOST_ADVERT_SECONDS", "soon", 1);
  EXPECT_EQ(DesktopHostSettings::Load("").advertSeconds, 3.0f);
}

TEST_F(HostSettingsTest, TheShippedSettingsFileReads) {
  const auto s = DesktopHostSettings::Load(std::string(CABIN_DATA_DIR) + "/settings.json");
  EXPECT_GT(s.advertSeconds, 0.0f);
  EXPECT_EQ(s.answers.at("SetMoreGame"), "-1");
  // Stops the test here if the table is shorter, since index 2 is read next. The entries keep the
  // order of the file.
  ASSERT_EQ(s.rewards.size(), 3u);
  EXPECT_EQ(s.rewards[2].video, "PauseGems");
  EXPECT_EQ(s.rewards[2].object, "ADSManager");
  EXPECT_EQ(s.rewards[2].operation, "Reward");
}

TEST_F(HostSettingsTest, RewardsThatAreNotThreeTextsAreSkippedAndTheRestKept) {
  const auto s = DesktopHostSettings::Load(Write(R"({"publisherHost": {"rewards": [
      {"video": "Gema", "object": "MainCanvas", "operation": "GiftGema"},
      {"video": "Pots", "object": "MainCanvas"},
      {"video": "X", "object": 3, "operation": "Y"},
      "PauseGems",
      {"video": "", "object": "A", "operation": "B"},
      {"video": "Late", "object": "ADSManager", "operation": "Reward"}]}})"));
  // Of six entries only the first and last survive. The others lack an operation, have a number as
  // object, are a bare string, or have an empty video name, so "Late" moves up to index 1.
  ASSERT_EQ(s.rewards.size(), 2u);
  EXPECT_EQ(s.rewards[0].operation, "GiftGema");
  EXPECT_EQ(s.rewards[1].video, "Late");
  EXPECT_TRUE(DesktopHostSettings::Load(Write(R"({"publisherHost": {"rewards": {}}})")).rewards.empty());
}

}  // namespace
