// The publisher bridge: what reaches the host, and what does not.
#include <gtest/gtest.h>

#include "ads/ADManager.h"
#include "cabin/Engine.h"
#include "cabin/Log.h"
#include "cabin/Scene.h"
#include "cabin/fakes/RecordingPublisherHost.h"
#include "cabin/services/Services.h"

using namespace cabin;

namespace {

// Gives each test its own recording host. Services owns the host and the test reads it through the
// raw pointer, which must not be used after TearDown resets the services.
class ADManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto h = std::make_unique<RecordingPublisherHost>();
    // The pointer is taken before the move, which leaves h empty.
    host = h.get();
    Services::SetPublisherHost(std::move(h));
    SetLogQuiet(true);
  }
  void TearDown() override {
    SetLogQuiet(false);
    Services::ResetAll();
  }
  Engine engine;
  RecordingPublisherHost* host = nullptr;
};

TEST_F(ADManagerTest, NamedOperationsCallTheirHostMethodsWithoutArguments) {
  ADManager& ad = ADManager::Instance();
  ad.ShowYS();
  ad.ShowCtrl();
  ad.ShowPause();
  ad.ShowStartGame();
  ad.ShowDie();
  ad.ExitGame();
  // These last two calls are expected to leave no trace at the host: eight operations are called
  // and six methods recorded.
  ad.TestShowYS();
  ad.TesrShowCP();
  std::vector<std::string> methods;
  for (const auto& c : host->calls) {
    methods.push_back(c.method);
    EXPECT_TRUE(c.args.empty()) << c.method;
  }
  // Comparing whole vectors checks the order as well, and that ExitGame arrives under the name
  // "Exit".
  EXPECT_EQ(methods, (std::vector<std::string>{"ShowYS", "ShowCtrl", "ShowPause", "ShowStartGame", "ShowDie",
                                               "Exit"}));
}

TEST_F(ADManagerTest, ShowVideoSendsOnlyTheVideoName) {
  ADManager& ad = ADManager::Instance();
  ad.ShowVideo("PauseGems", "ADSManager", "Reward");
  ad.ShowVideo("Gema", "MainCanvas", "GiftGema", "extra");
  ASSERT_EQ(host->calls.size(), 2u);
  EXPECT_EQ(host->calls[0].method, "PauseGems");
  EXPECT_TRUE(host->calls[0].args.empty());
  EXPECT_EQ(host->calls[1].method, "Gema");
  // The second and third arguments are not recorded; only the fourth reaches the host, as the sole
  // argument.
  EXPECT_EQ(host->calls[1].args, std::vector<std::string>{"extra"});
}

TEST_F(ADManagerTest, InstanceIsSharedAndSurvivesSceneLoads) {
  SceneManager::Register("AdTestScene", 120, [] { CreateObject("Something"); });
  ADManager& a = ADManager::Instance();
  engine.RunFrames(1);
  EXPECT_EQ(&ADManager::Instance(), &a);
  SceneManager::Load(120);
  engine.RunFrames(2);
  // The address taken before the load must still be returned once the other scene has been loaded.
  EXPECT_EQ(&ADManager::Instance(), &a);
}

}  // namespace
