#pragma once
// The drive's controls as the drive scene builds them, on a 1920 x 1080 screen, with an inert player
// car (no road, so it never moves by itself), a stand-in HUD answering "CruiseControl" and
// "pauseToggle" on "Canvas", a recording publisher host and a private profile.
#include <gtest/gtest.h>

#include <memory>
#include <variant>
#include <vector>

#include "cabin/Application.h"
#include "cabin/Engine.h"
#include "cabin/Input.h"
#include "cabin/Log.h"
#include "cabin/PersistentStore.h"
#include "cabin/Scene.h"
#include "cabin/fakes/RecordingPublisherHost.h"
#include "cabin/services/Services.h"
#include "cabin/ui/Canvas.h"
#include "cabin/ui/CanvasScaler.h"
#include "road/ProfileStore.h"
#include "scenes/DriveControlsBuilder.h"
#include "store/StoreTestSupport.h"
#include "vehicle/DesktopControls.h"
#include "vehicle/MobileInputs.h"
#include "vehicle/PathFollover.h"
#include "vehicle/SteeringWheel.h"

// What the HUD controller will answer on "Canvas"; counts the messages and switches cruise off.
class StandInHud : public cabin::Component {
 public:
  int cruiseCalls = 0;
  int pauseCalls = 0;
  int toggleCalls = 0;
  int seatModeCalls = 0;
  std::vector<int> seatMoves;  // MoveSeat arguments, 0 for each ReleaseSeat
  cabin::Ref<PathFollover> car;
  void Awake() override {
    OnMessage("CruiseControl", [this](const cabin::MessageArg&) {
      ++cruiseCalls;
      if (PathFollover* c = car.Get()) c->MinSpeed = c->MinSpeed != 10.0f ? 10.0f : c->Speed;
    });
    OnMessage("pauseToggle", [this](const cabin::MessageArg&) { ++pauseCalls; });
    OnMessage("Toggle", [this](const cabin::MessageArg&) { ++toggleCalls; });
    OnMessage("SeatModeToggle", [this](const cabin::MessageArg&) { ++seatModeCalls; });
    OnMessage("MoveSeat", [this](const cabin::MessageArg& a) { seatMoves.push_back(std::get<int>(a)); });
    OnMessage("ReleaseSeat", [this](const cabin::MessageArg&) { seatMoves.push_back(0); });
  }
};

class RadioListener : public cabin::Component {
 public:
  int calls = 0;
  void Awake() override {
    OnMessage("Radio", [this](const cabin::MessageArg&) { ++calls; });
  }
};

class ControlsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    cabin::SetLogQuiet(true);
    cabin::Application::SetScreenSize(1920, 1080);
    auto h = std::make_unique<cabin::RecordingPublisherHost>();
    host = h.get();
    cabin::Services::SetPublisherHost(std::move(h));
    store = cabin::PersistentStore::Open((dir.path() / "profile.sqlite").string());
    cabin::PersistentStore::SetCurrent(store.get());
  }
  void TearDown() override {
    cabin::PersistentStore::SetCurrent(nullptr);
    cabin::Services::ResetAll();
    cabin::Input::Reset();
    cabin::SetLogQuiet(false);
  }

  // Builds the scene; the first frame then starts the controls with the stored steering mode.
  void Build() {
    engine.world().BeginBuild();
    cabin::SceneObject& carObject = cabin::CreateObject("Player car");
    carObject.SetTag("Player");
    car = &carObject.AddComponent<PathFollover>();
    radio = &carObject.AddComponent<RadioListener>();
    canvasObject = &cabin::CreateObject("Canvas");
    canvasObject->AddComponent<cabin::Canvas>();
    auto& scaler = canvasObject->AddComponent<cabin::CanvasScaler>();
    scaler.referenceResolution = {1920.0f, 1080.0f};
    scaler.matchWidthOrHeight = 0.5f;
    hud = &canvasObject->AddComponent<StandInHud>();
    hud->car = car;
    BuildDriveControls(*canvasObject);
    engine.world().EndBuild();
    inputs = canvasObject->GetComponent<MobileInputs>();
    keys = canvasObject->GetComponent<DesktopControls>();
    engine.RunFrames(1);
  }

  cabin::SceneObject& Child(const char* path) const {
    cabin::Transform* t = canvasObject->transform().FindChild(path);
    EXPECT_NE(t, nullptr) << path;
    return t->gameObject();
  }

  void HoldKey(cabin::Key key, int frames) {
    cabin::Input::SetKey(key, true);
    engine.RunFrames(frames);
  }
  void ReleaseKey(cabin::Key key) {
    cabin::Input::SetKey(key, false);
    engine.RunFrames(1);
  }

  storetest::TempDir dir;
  std::unique_ptr<cabin::PersistentStore> store;
  cabin::Engine engine;
  cabin::RecordingPublisherHost* host = nullptr;
  cabin::SceneObject* canvasObject = nullptr;
  PathFollover* car = nullptr;
  RadioListener* radio = nullptr;
  StandInHud* hud = nullptr;
  MobileInputs* inputs = nullptr;
  DesktopControls* keys = nullptr;
};
