// The desktop game services: the local player's sign-in and records in the profile database, and
// what the garage's playservicemenu makes of a player who is not signed in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "cabin/Application.h"
#include "cabin/Engine.h"
#include "cabin/Log.h"
#include "cabin/Scene.h"
#include "cabin/fakes/RecordingGameServices.h"
#include "cabin/services/LocalGameServices.h"
#include "cabin/services/Services.h"
#include "road/ProfileStore.h"
#include "scoring/playservicemenu.h"
#include "store/StoreTestSupport.h"

namespace {

// Answers the prompt the way the test says, when the test says.
class ScriptedPresenter : public cabin::GameServicesPresenter {
 public:
  // The answer callback of the latest prompt, kept until the test calls Answer, so a test can act
  // while the prompt is still open.
  std::function<void(bool)> pending;
  int prompts = 0, achievementScreens = 0, leaderboardScreens = 0;
  std::vector<cabin::AchievementRecord> achievements;
  std::vector<cabin::ScoreRecord> scores;
  void AskSignIn(std::function<void(bool)> answer) override {
    ++prompts;
    pending = std::move(answer);
  }
  void ShowAchievementsScreen(const std::vector<cabin::AchievementRecord>& r) override {
    ++achievementScreens;
    achievements = r;
  }
  void ShowLeaderboardsScreen(const std::vector<cabin::ScoreRecord>& r) override {
    ++leaderboardScreens;
    scores = r;
  }
  // Must follow a prompt: calling an empty std::function throws. The callback is moved out and
  // pending cleared before the call, so a new prompt raised from inside the callback would not be
  // wiped out afterwards.
  void Answer(bool yes) {
    auto answer = std::move(pending);
    pending = nullptr;
    answer(yes);
  }
};

class LocalGameServicesTest : public ::testing::Test {
 protected:
  LocalGameServicesTest() { cabin::SetLogQuiet(true); }
  ~LocalGameServicesTest() override { cabin::SetLogQuiet(false); }
  // Opens the same database file each time, so resetting the old object and calling this again
  // stands for a restart of the game. The presenter has to be set anew, as it belongs to the
  // object and not to the file.
  std::unique_ptr<cabin::LocalGameServices> Reopen() {
    auto s = cabin::LocalGameServices::Open((dir.path() / "profile.sqlite").string());
    s->SetPresenter(&presenter);
    return s;
  }
  // The members outlive the service objects, which are locals of the tests, so the folder and the
  // presenter are still there when a service is destroyed.
  storetest::TempDir dir;
  cabin::Engine engine;
  ScriptedPresenter presenter;
};

TEST_F(LocalGameServicesTest, AcceptingSignsInAndIsRemembered) {
  auto services = Reopen();
  EXPECT_FALSE(services->IsSignedIn());
  int answers = 0;
  bool result = false;
  services->SignIn([&](bool ok) { ++answers, result = ok; });
  // Combines with the earlier result, so the final value is true only if both callers were told
  // yes.
  services->SignIn([&](bool ok) { ++answers, result = result && ok; });  // joins the open prompt
  EXPECT_EQ(presenter.prompts, 1);
  presenter.Answer(true);
  engine.RunFrames(1);
  EXPECT_EQ(answers, 2);
  EXPECT_TRUE(result);
  EXPECT_TRUE(services->IsSignedIn());
  // The first object goes before the file is opened again, so the second can know of the sign-in
  // only from the database.
  services.reset();
  EXPECT_TRUE(Reopen()->IsSignedIn()) << "kept in the profile database";
}

// The player goes by the system's user name; without one, by the name the program gives.
TEST_F(LocalGameServicesTest, ThePlayerIsNamedByTheSystemOrElseByTheProgram) {
  struct Case {
    const char* user;  // nullptr: USER unset
    const char* programName;
    const char* expected;
  };
  const Case cases[] = {
      {"ana", "Driver", "ana"},
      {nullptr, "Driver", "Driver"},
      {"", "玩家", "玩家"},
  };
  const char* saved = std::getenv("USER");
  // Copied at once, because the setenv and unsetenv calls below may invalidate the pointer from
  // getenv. Afterwards saved only tells whether USER was set at all.
  const std::string savedUser = saved ? saved : "";
  const cabin::AppIdentity savedIdentity = cabin::Application::identity();
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    if (c.user)
      setenv("USER", c.user, 1);
    else
      unsetenv("USER");
    // Starts from the saved identity so that only the player name differs between the cases.
    cabin::AppIdentity identity = savedIdentity;
    identity.playerName = c.programName;
    cabin::Application::SetIdentity(identity);
    // Each case has a database of its own (named1, named2, named3). In a shared one the player
    // would already be signed in from the case before, under that case's name.
    auto services = cabin::LocalGameServices::Open((dir.path() / ("named" + std::to_string(++run))).string());
    services->SetPresenter(&presenter);
    services->SignIn(nullptr);
    presenter.Answer(true);
    EXPECT_EQ(services->playerName(), c.expected);
  }
  cabin::Application::SetIdentity(savedIdentity);
  if (saved)
    setenv("USER", savedUser.c_str(), 1);
  else
    unsetenv("USER");
}

TEST_F(LocalGameServicesTest, DecliningStaysSignedOutAndTheNextRequestAsksAgain) {
  auto services = Reopen();
  services->SignIn(nullptr);
  presenter.Answer(false);
  EXPECT_FALSE(services->IsSignedIn());
  // A request from a signed-out player raises the prompt in place of the screen: the prompt count
  // goes from 1 to 2 and the screen count stays 0.
  services->ShowAchievements();
  EXPECT_EQ(presenter.prompts, 2) << "asked again";
  EXPECT_EQ(presenter.achievementScreens, 0);
  presenter.Answer(false);
  services.reset();
  EXPECT_FALSE(Reopen()->IsSignedIn());
}

TEST_F(LocalGameServicesTest, KeepsTheBestScoreWithItsTimeAndTheUnlocks) {
  auto services = Reopen();
  services->ReportScore(50, "board", nullptr);
  EXPECT_TRUE(services->Scores().empty()) << "nothing is kept for a signed-out player";
  services->SignIn(nullptr);
  presenter.Answer(true);
  // The best score comes in the middle: 80 must replace 50, and the later 60 must not replace 80.
  // The 50 reported before signing in left nothing behind.
  for (long long score : {50, 80, 60}) services->ReportScore(score, "board", nullptr);
  services->ReportProgress("first", 100.0, nullptr);
  // A lower report after the full 100 must change neither the progress nor the unlock. The second
  // achievement stops at 30, so its unlock time stays 0.
  services->ReportProgress("first", 40.0, nullptr);
  services->ReportProgress("second", 30.0, nullptr);
  // Everything below is read through a new object, so it checks what was stored and not what was
  // remembered.
  services.reset();
  services = Reopen();
  const auto scores = services->Scores();
  ASSERT_EQ(scores.size(), 1u);
  EXPECT_EQ(scores[0].score, 80);
  EXPECT_GT(scores[0].at, 0);
  const auto achievements = services->Achievements();
  ASSERT_EQ(achievements.size(), 2u);
  EXPECT_EQ(achievements[0].progress, 100.0) << "progress never goes back";
  EXPECT_GT(achievements[0].unlockedAt, 0);
  EXPECT_EQ(achievements[1].unlockedAt, 0);
  services->ShowLeaderboards();
  EXPECT_EQ(presenter.leaderboardScreens, 1);
  EXPECT_EQ(presenter.scores.size(), 1u);
}

TEST_F(LocalGameServicesTest, WithoutAScreenToAskOnNobodySignsIn) {
  auto services = Reopen();
  services->SetPresenter(nullptr);
  // The result starts as true, so the false expected below can only come from the callback.
  bool answered = false, result = true;
  services->SignIn([&](bool ok) { answered = true, result = ok; });
  engine.RunFrames(1);
  EXPECT_TRUE(answered);
  EXPECT_FALSE(result);
}

// playservicemenu with a player who never signs in: every call asks, nothing is sent or kept.
TEST(PlayServiceMenuTest, ASignedOutPlayerIsAskedEveryTimeAndNothingIsSent) {
  cabin::SetLogQuiet(true);
  cabin::Engine engine;
  auto recording = std::make_unique<cabin::RecordingGameServices>();
  recording->signInSucceeds = false;
  // The reference is taken before ownership moves to Services, and is last used before ResetAll at
  // the end.
  cabin::RecordingGameServices& services = *recording;
  cabin::Services::SetGameServices(std::move(recording));
  playservicemenu& menu = cabin::CreateObject("MainCanvas").AddComponent<playservicemenu>();
  engine.RunFrames(1);
  EXPECT_EQ(services.signInCalls, 1) << "asked at start";
  menu.UnlockAchievement("ach");
  menu.AddScoreToLeaderboard("board", 5);
  menu.ShowAchievementsUI();
  menu.ShowLeaderboardsUI();
  // One request at the start plus one for each of the four menu calls above. A refusal is not
  // remembered as a reason to stop asking.
  EXPECT_EQ(services.signInCalls, 5);
  EXPECT_TRUE(services.progress.empty());
  EXPECT_TRUE(services.scores.empty());
  EXPECT_EQ(services.achievementScreens + services.leaderboardScreens, 0);
  // The unlock must not be noted in the local profile either.
  EXPECT_FALSE(ProfileStore::HasKey("ach"));
  cabin::Services::ResetAll();
  cabin::SetLogQuiet(false);
}

}  // namespace
