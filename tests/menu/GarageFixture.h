#pragma once
// The real garage scene on a fresh profile, with the game services of the test's choosing.
#include <memory>
#include <string>

#include "cabin/Engine.h"
#include "cabin/Scene.h"
#include "cabin/fakes/RecordingGameServices.h"
#include "cabin/services/Services.h"
#include "menu/MenuEngine.h"
#include "road/SceneContract.h"
#include "scenes/menu/MainMenuScene.h"
#include "support/DriveSession.h"

class GarageFixture : public ::testing::Test {
 protected:
  // Signed-in recording services unless a test installs others before Open.
  GarageFixture() {
    auto recording = std::make_unique<cabin::RecordingGameServices>();
    recording->signedIn = true;
    services = recording.get();
    cabin::Services::SetGameServices(std::move(recording));
  }

  // Builds the garage and runs its first frame (the garage start).
  MenuEngine& Open() {
    EXPECT_TRUE(engine.world().LoadNow(kMainMenuIndex));
    engine.RunFrames(1);
    return Garage();
  }
  MenuEngine& Garage() { return *cabin::Find(ObjectName::MainCanvas)->GetComponent<MenuEngine>(); }
  void Frames(int n) { engine.RunFrames(n); }
  void Seconds(float s) { engine.RunFrames(static_cast<int>(s * 60.0f + 0.5f)); }

  DriveSession session;
  cabin::Engine engine{1};
  cabin::RecordingGameServices* services = nullptr;
};
