// The options on the drive's pause screen, in the real drive scene: each choice reaches the running
// drive at once.
#include <gtest/gtest.h>

#include "cabin/Application.h"
#include "cabin/Engine.h"
#include "cabin/Scene.h"
#include "cabin/ui/Text.h"
#include "menu/Options.h"
#include "radio/HudnRadio.h"
#include "road/GameTexts.h"
#include "road/ProfileStore.h"
#include "road/RoadMateriaer.h"
#include "scenes/PlayScene.h"
#include "support/DriveSession.h"
#include "vehicle/MobileInputs.h"
#include "vehicle/PathFollover.h"

namespace {

// Loads the drive with a prepared profile, shows the options panel under the canvas and calls the
// panel's methods as its buttons would. Each choice is then looked for at its far end: the
// engine's quality level, the car's components, the touch controls, the texts or the radio set.
// The profile has to be written before the scene loads, so that the drive starts from it.
class PauseOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProfileStore::SetInt(ProfileKey::Qual, 2);
    ProfileStore::SetInt(ProfileKey::Mirror, 1);
    for (int n = 0; n < 35; ++n) ProfileStore::SetInt(ProfileStore::RadioKey(n), 1);
    ASSERT_TRUE(engine.world().LoadNow(kPlaySceneIndex));
    engine.RunFrames(2);
    canvas = cabin::Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    cabin::Transform* panel = canvas->transform().FindChild("Options");
    ASSERT_NE(panel, nullptr);
    panel->gameObject().SetActive(true);  // the pause menu's options button
    engine.RunFrames(1);
    options = panel->gameObject().GetComponent<Options>();
    car = cabin::FindWithTag("Player");
  }
  // The tests change the engine's level, which outlasts the scene.
  void TearDown() override { cabin::Application::SetQualityLevel(2); }
  DriveSession session;
  cabin::Engine engine;
  cabin::SceneObject* canvas = nullptr;
  cabin::SceneObject* car = nullptr;
  Options* options = nullptr;
};

TEST_F(PauseOptionsTest, ChoicesReachTheRunningDrive) {
  EXPECT_EQ(cabin::Application::qualityLevel(), 3) << "the first showing re-applies the stored tier";
  options->PickQuality(0);
  EXPECT_EQ(cabin::Application::qualityLevel(), 1);
  EXPECT_EQ(car->GetComponent<PathFollover>()->qual, 0);
  EXPECT_EQ(ProfileStore::GetInt(ProfileKey::Qual), 0);

  options->PickController(1);
  EXPECT_TRUE(canvas->GetComponent<MobileInputs>()->SteerwithWheel);

  cabin::SceneObject& mirrors = car->transform().FindChild("HorRotator/MirrorSet/Mirrors")->gameObject();
  ASSERT_TRUE(mirrors.activeSelf());
  // The profile stored mirrors as on, so this flip switches them off on the car.
  options->ToggleMirrors(1);
  EXPECT_FALSE(mirrors.activeSelf());

  // No frame runs before the checks: moving the slider must reach both the store and the controls
  // within the call.
  options->Sensitivity->SetValue(1.0f);
  EXPECT_EQ(ProfileStore::GetFloat(ProfileKey::Sens), 1.0f);
  EXPECT_EQ(canvas->GetComponent<MobileInputs>()->sensitivity, 1.0f);

  options->PickLanguage(GameTexts::kTurkish);
  // The title is given one frame to take up the new language.
  engine.RunFrames(1);
  const auto* title = options->transform().FindChild("Sheet/Title")->gameObject().GetComponent<cabin::Text>();
  EXPECT_EQ(title->text, "Ayarlar");
}

TEST_F(PauseOptionsTest, ClosingTheStationListGivesTheCarAFreshSetAndSwitchesTheRadioOff) {
  cabin::SceneObject* before = cabin::FindWithTag("Radios");
  ASSERT_NE(before, nullptr);
  car->SendMessage("Radio");
  engine.RunFrames(1);
  ASSERT_TRUE(car->GetComponent<HudnRadio>()->RadioOpen);
  // The first call opens the list and hides the sheet; the second, below, closes it again.
  options->ToggleRAdioStations();
  EXPECT_TRUE(options->RadioStations->activeSelf());
  EXPECT_FALSE(options->Sheet->activeSelf());
  // 40 frames are enough for the 35 stations.
  engine.RunFrames(40);  // the rows build one a frame
  // Changes the stored choice while the list is open, so closing it has a different set to build
  // from.
  ProfileStore::DeleteKey(ProfileStore::RadioKey(0));
  options->ToggleRAdioStations();
  EXPECT_FALSE(car->GetComponent<HudnRadio>()->RadioOpen);
  engine.RunFrames(2);
  cabin::SceneObject* after = cabin::FindWithTag("Radios");
  ASSERT_NE(after, nullptr);
  // Only the addresses are compared, as the old set may already be destroyed.
  EXPECT_NE(after, before);
  EXPECT_TRUE(options->Sheet->activeSelf());
}

}  // namespace
