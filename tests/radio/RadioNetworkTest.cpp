// The car radio with the desktop's network players and no station reachable: it keeps searching
// and stepping on, and switching it off leaves no connection behind.
#include <chrono>
#include <thread>

#include "RadioFixture.h"
#include "cabin/services/NetworkRadio.h"

namespace {

TEST_F(RadioFixture, WithNoNetworkTheRadioStepsOnAndLeavesNothingRunning) {
  cabin::NetworkRadioLimits limits;
  limits.loopbackOnly = true;  // the stations point at a closed port of this machine
  cabin::RadioPlayers::SetFactory(cabin::NetworkRadioFactory(limits));
  Build(3);
  radio->PlayRadio();
  Seconds(12.0);
  EXPECT_EQ(Song(), "没有信号！");
  EXPECT_EQ(radio->RadioOnOffText->text, "S0");
  Seconds(3.5);
  EXPECT_EQ(radio->RadioOnOffText->text, "S1");
  EXPECT_EQ(Song(), "搜索...");
  Seconds(15.0);
  EXPECT_EQ(radio->RadioOnOffText->text, "S2");
  EXPECT_TRUE(radio->radioParaSound->isPlaying());
  radio->StopRadio();
  for (int i = 0; i < 200 && cabin::NetworkRadioThreadsRunning() > 0; ++i) {
    engine.RunFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(cabin::NetworkRadioThreadsRunning(), 0);
}

}  // namespace
