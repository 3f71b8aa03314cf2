// The autopilot drives the real drive scene through the touch controls only.
#include <gtest/gtest.h>

#include "cabin/Application.h"
#include "cabin/Engine.h"
#include "cabin/Log.h"
#include "cabin/PersistentStore.h"
#include "cabin/Scene.h"
#include "cabin/services/DesktopServices.h"
#include "cabin/services/Services.h"
#include "road/ProfileStore.h"
#include "road/RoadEngine.h"
#include "scenes/GameScenes.h"
#include "scenes/PlayScene.h"
#include "support/DriveSession.h"
#include "tools/Autopilot.h"
#include "tools/AutopilotDriver.h"
#include "tools/SummaryLine.h"
#include "vehicle/MobileInputs.h"
#include "vehicle/PathFollover.h"

namespace {

class AutopilotTest : public ::testing::Test {
 protected:
  void Load() {
    ASSERT_TRUE(engine.world().LoadNow(kPlaySceneIndex));
    car = cabin::FindWithTag("Player")->GetComponent<PathFollover>();
    road = cabin::Find("RoadEngine")->GetComponent<RoadEngine>();
  }
  DriveSession session;
  cabin::Engine engine{1};
  // Both pointers are borrowed from the loaded scene and stay null until Load() has found their
  // objects.
  PathFollover* car = nullptr;
  RoadEngine* road = nullptr;
};

TEST_F(AutopilotTest, DrivesOnThroughTheControlsWithoutTouchingTheRoadEdge) {
  ProfileStore::SetInt(ProfileKey::Steering, 1);
  EnableAutopilot();
  Load();
  // Presses are judged as a difference from this reading, so anything counted earlier in the
  // process drops out.
  const long long pressesBefore = AutopilotDriver::TotalPresses();
  int scrapes = 0;
  // 5400 frames, ninety seconds at 60 a second, run singly so that SteerCover can be read after
  // each; one look at the end would miss a brief touch.
  for (int frame = 0; frame < 60 * 90; ++frame) {
    engine.RunFrames(1);
    // Counts frames, not contacts: a touch lasting three frames adds 3.
    scrapes += car->SteerCover ? 1 : 0;
  }
  EXPECT_GE(road->mydistance, 4.0f) << "a brisk pace, with the first segment counted at the start";
  EXPECT_EQ(scrapes, 0);
  const long long presses = AutopilotDriver::TotalPresses() - pressesBefore;
  EXPECT_GT(presses, 0);
  // Equality catches both a press that skipped the call and one that made it twice.
  EXPECT_EQ(cabin::DesktopHostCallCount("ShowCtrl"), presses) << "every press told the ad bridge once";
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Steering), 1) << "the player's steering option is left alone";
  EXPECT_TRUE(cabin::FindObjectOfType<MobileInputs>()->arrowMode());
}

// The flag cannot leak in from an earlier test, because DriveSession switches the autopilot off
// when it is destroyed.
TEST_F(AutopilotTest, WithoutTheFlagNobodyDrives) {
  Load();
  engine.RunFrames(120);
  EXPECT_EQ(cabin::FindObjectOfType<AutopilotDriver>(), nullptr);
  EXPECT_EQ(car->MotorInput, 0.0f);
  EXPECT_EQ(cabin::DesktopHostCallCount("ShowCtrl"), 0);
}

TEST_F(AutopilotTest, SummaryReportsPressesAndShowCtrl) {
  EnableAutopilot();
  Load();
  engine.RunFrames(300);
  SummaryLine summary;
  AddAutopilotSummary(summary);
  // The total is read after the last frame, so no press can fall between the summary and this
  // comparison.
  EXPECT_EQ(summary.Raw("presses"), std::to_string(AutopilotDriver::TotalPresses()));
  // Only asks that some text is reported, whatever the count.
  EXPECT_FALSE(summary.Raw("show_ctrl").empty());
}

}  // namespace
