// The buttons the publisher's host switches: what they ask, and what its answers do.
#include <gtest/gtest.h>

#include "ads/EmailManager.h"
#include "ads/HostButtonSettings.h"
#include "ads/MoreGameManager.h"
#include "ads/PolicyManager.h"
#include "cabin/Engine.h"
#include "cabin/Log.h"
#include "cabin/Scene.h"
#include "cabin/fakes/RecordingPublisherHost.h"
#include "cabin/services/Services.h"
#include "cabin/ui/Button.h"
#include "cabin/ui/Image.h"
#include "cabin/ui/Text.h"

using namespace cabin;

namespace {

// Checks the components that put host-controlled buttons on screen, using a recording publisher
// host. A component sends the host its object's name, the name of a callback and "-1", and
// DeliverHostCallback plays the answer back to that object by name. An answer of "-1" hides the
// button; other answers leave it showing. Each test gets a new recorder, and TearDown resets the
// services so nothing reaches the next test.
class HostButtonsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogQuiet(true);
    auto h = std::make_unique<RecordingPublisherHost>();
    host = h.get();
    Services::SetPublisherHost(std::move(h));
  }
  void TearDown() override {
    Services::ResetAll();
    SetLogQuiet(false);
  }
  // The Image and Button go on before the manager, which already calls the host while it is being
  // added.
  SceneObject& ButtonObject(const char* name) {
    SceneObject& o = CreateObject(name);
    o.AddComponent<Image>();
    o.AddComponent<Button>();
    return o;
  }
  Engine engine;
  RecordingPublisherHost* host = nullptr;
};

TEST_F(HostButtonsTest, MoreGamesAsksTheHostEachTimeItIsShown) {
  SceneObject& o = ButtonObject("MoreGames");
  o.AddComponent<MoreGameManager>();
  // No frame has run yet: the request is made as the component is added.
  ASSERT_EQ(host->calls.size(), 1u);
  EXPECT_EQ(host->calls[0].method, "SetMoreGame");
  EXPECT_EQ(host->calls[0].args, (std::vector<std::string>{"MoreGames", "setMoreGame", "-1"}));
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_EQ(host->CountOf("SetMoreGame"), 2);
}

TEST_F(HostButtonsTest, MoreGamesHidesOnMinusOneAndShowsItsStandIn) {
  SceneObject& standIn = CreateObject("Instead");
  standIn.SetActive(false);
  SceneObject& o = ButtonObject("MoreGames");
  auto& more = o.AddComponent<MoreGameManager>();
  more.obj = standIn;
  DeliverHostCallback("MoreGames", "setMoreGame", "1");
  EXPECT_TRUE(o.activeSelf()) << "any other answer changes nothing";
  EXPECT_FALSE(standIn.activeSelf());
  DeliverHostCallback("MoreGames", "setMoreGame", "-1");
  EXPECT_FALSE(o.activeSelf());
  EXPECT_TRUE(standIn.activeSelf());
}

TEST_F(HostButtonsTest, ClickHandlerIsAttachedOnceHoweverOftenTheButtonIsShown) {
  SceneObject& o = ButtonObject("MoreGames");
  o.AddComponent<MoreGameManager>();
  // With the first showing this makes four in all, so a handler attached at each one would report
  // four clicks.
  for (int i = 0; i < 3; ++i) {
    o.SetActive(false);
    o.SetActive(true);
  }
  o.GetComponent<Button>()->Press();
  // CountOf must match whole method names, or the SetMoreGame requests would be counted too.
  EXPECT_EQ(host->CountOf("MoreGame"), 1);
}

TEST_F(HostButtonsTest, PolicyHidesOnMinusOneAndOpensThePolicyOnClick) {
  SceneObject& o = ButtonObject("Privacy");
  o.AddComponent<PolicyManager>();
  EXPECT_EQ(host->calls[0].args, (std::vector<std::string>{"Privacy", "setPolicy", "-1"}));
  o.GetComponent<Button>()->Press();
  EXPECT_EQ(host->CountOf("Policy"), 1);
  DeliverHostCallback("Privacy", "setPolicy", "0");
  EXPECT_TRUE(o.activeSelf());
  DeliverHostCallback("Privacy", "setPolicy", "-1");
  EXPECT_FALSE(o.activeSelf());
}

TEST_F(HostButtonsTest, MailboxShowsTheHostsAnswerWithTheMailDomain) {
  SceneObject& o = ButtonObject("Mail");
  // The label sits on the same object as the manager, which writes the host's answer into it.
  auto& label = o.AddComponent<Text>();
  o.AddComponent<EmailManager>();
  EXPECT_EQ(host->calls[0].method, "SetEmail");
  EXPECT_EQ(host->calls[0].args, (std::vector<std::string>{"Mail", "setEmail", "-1"}));
  EXPECT_FALSE(o.GetComponent<Button>()->enabled()) << "the mailbox line is not clickable";
  DeliverHostCallback("Mail", "setEmail", "service");
  EXPECT_EQ(label.text, "客服邮箱：service" + CustomerServiceMailDomain());
  // With an empty domain the comparison above would still pass, as both sides would lack it.
  EXPECT_FALSE(CustomerServiceMailDomain().empty()) << "the shipped settings name a domain";
  DeliverHostCallback("Mail", "setEmail", "-1");
  EXPECT_FALSE(o.activeSelf());
}

}  // namespace
