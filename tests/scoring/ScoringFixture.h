#pragma once
// A small scene for the scoring tests: the HUD object "Canvas" with the real scoring wiring (point
// collector, label pool, pass detectors on the player's car, radar and diamond behaviour), a
// switched-off road session, a player car held in place and a recorder of the messages the scoring
// sends to the HUD.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../traffic/TrafficFixture.h"
#include "cabin/PersistentStore.h"
#include "cabin/Physics.h"
#include "cabin/Scene.h"
#include "cabin/ui/Text.h"
#include "road/ProfileStore.h"
#include "scenes/drive/ScoringBuilder.h"
#include "scoring/PointCollector.h"
#include "scoring/PointObj.h"
#include "scoring/RadarPen.h"
#include "scoring/ScoringStats.h"
#include "store/StoreTestSupport.h"

namespace scoringfixture {

// Counts the HUD operations the scoring calls by name.
class HudRecorder : public cabin::Component {
 public:
  int shakes = 0;
  int diamondNotices = 0;
  void Awake() override {
    OnMessage("ShakeOnce", [this](const cabin::MessageArg&) { ++shakes; });
    OnMessage("DiamondShow", [this](const cabin::MessageArg&) { ++diamondNotices; });
  }
};

class ScoringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store = cabin::PersistentStore::Open((dir.path() / "profile.sqlite").string());
    ASSERT_NE(store, nullptr);
    cabin::PersistentStore::SetCurrent(store.get());
    ScoringStats::Reset();
    cabin::SceneObject& canvas = cabin::CreateObject("Canvas");
    hud = &canvas.AddComponent<HudRecorder>();
    player = &trafficfixture::BuildPlayer(cabin::Vec3(0.0f, 0.0f, 100.0f));

    radar = &cabin::CreateObject("Radar");
    radar->transform().SetPosition(cabin::Vec3(0.0f, 0.0f, 2000.0f));
    auto& gate = radar->AddComponent<cabin::BoxCollider>();
    gate.isTrigger = true;
    gate.size = cabin::Vec3(16.0f, 4.0f, 2.0f);
    cabin::CreateObject("Flash", radar).SetActive(false);
    road.engine->Radar = radar;

    diamond = &cabin::CreateObject("Diamond");
    diamond->transform().SetPosition(cabin::Vec3(0.0f, 0.0f, 3000.0f));
    auto& pick = diamond->AddComponent<cabin::SphereCollider>();
    pick.isTrigger = true;
    pick.radius = 1.2f;
    road.engine->Diamond = diamond;

    BuildScoring(canvas, *road.engine, player->gameObject());
    collector = canvas.GetComponent<PointCollector>();
    engine.RunFrames(1);
  }
  void TearDown() override { cabin::PersistentStore::SetCurrent(nullptr); }

  // Runs long enough for a physics step to see where things now stand.
  void Settle() { engine.RunFrames(3); }

  // The shown floating labels.
  int ShownLabels() const {
    int shown = 0;
    for (int i = 0; i < canvasObject().transform().childCount(); ++i)
      if (auto* label = canvasObject().transform().GetChild(i)->gameObject().GetComponent<PointObj>())
        shown += label->gameObject().activeSelf() ? 1 : 0;
    return shown;
  }
  // The most recently shown label (labels are taken in pool order while free).
  PointObj* ShownLabel() const {
    for (int i = canvasObject().transform().childCount() - 1; i >= 0; --i)
      if (auto* label = canvasObject().transform().GetChild(i)->gameObject().GetComponent<PointObj>())
        if (label->gameObject().activeSelf()) return label;
    return nullptr;
  }
  cabin::SceneObject& canvasObject() const { return hud->gameObject(); }

  // A traffic car standing still (its own driving off) with its body `x` metres right of the player.
  AIC& ParkedCar(float x) {
    AIC& car = trafficfixture::SwitchOnCar(engine, cabin::Vec3(0.0f, 0.0f, 600.0f));
    car.SetEnabled(false);
    car.transform().SetPosition(player->transform().position() + cabin::Vec3(x, 0.0f, 0.0f));
    car.transform().GetChild(0)->SetLocalPosition(cabin::Vec3(0.0f));
    return car;
  }
  void Away(AIC& car) {
    car.transform().SetPosition(cabin::Vec3(0.0f, 0.0f, 900.0f));
    Settle();
  }

  storetest::TempDir dir;
  std::unique_ptr<cabin::PersistentStore> store;
  cabin::Engine engine{3};
  trafficfixture::Road road{3};
  HudRecorder* hud = nullptr;
  PathFollover* player = nullptr;
  cabin::SceneObject* radar = nullptr;
  cabin::SceneObject* diamond = nullptr;
  PointCollector* collector = nullptr;
};

}  // namespace scoringfixture
