/*
 * Gives each test its own profile store, temporary directory and engine, plus a Build call that
 * fills the world and returns the RoadEngine to drive. Profile values and changes to the
 * RoadEngine's fields that should affect the start have to be in place before the first RunFrames
 * call. After that a test steps the drive with ChangeRoad and reads the outcome from the
 * RoadEngine's fields, the profile and the small static helpers. Signs, segments and traffic cars
 * are all created switched off, so one seen later was switched on by the session.
 */
#pragma once
// A small drive scene for road-session tests: a RoadEngine on "RoadEngine" with a pool of 22 plain
// segments (two nodes, two scenery variants and an accident prop each), the signs, markers, pick-ups
// and HUD labels it drives, a short route of cities and a traffic pool, over a private profile.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ambience/SleepwithAlpha.h"
#include "cabin/Application.h"
#include "cabin/Engine.h"
#include "cabin/PersistentStore.h"
#include "cabin/Scene.h"
#include "cabin/render/Texture.h"
#include "cabin/ui/RawImage.h"
#include "cabin/ui/Text.h"
#include "cabin/ui/TextMesh.h"
#include "road/GetPath.h"
#include "road/ProfileStore.h"
#include "road/RoadEngine.h"
#include "road/RoadEnv.h"
#include "store/StoreTestSupport.h"

class RoadEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store = cabin::PersistentStore::Open((dir.path() / "profile.sqlite").string());
    ASSERT_NE(store, nullptr);
    cabin::PersistentStore::SetCurrent(store.get());
    // The quality level is application-wide and decides how many traffic cars run. Setting it for
    // each test undoes what the traffic tests change.
    cabin::Application::SetQualityLevel(2);
  }
  // Clears the global pointer while store is still alive; the fixture's members are destroyed
  // after TearDown.
  void TearDown() override { cabin::PersistentStore::SetCurrent(nullptr); }

  // Builds the scene; the RoadEngine starts (and runs its first segment change) on the first frame.
  RoadEngine& Build(int trafficCars = 9) {
    cabin::World& world = engine.world();
    world.BeginBuild();
    cabin::SceneObject& object = cabin::CreateObject("RoadEngine");
    RoadEngine& road = object.AddComponent<RoadEngine>();
    // The bands reach up to index 21, so 22 segments are what the last band needs to be complete.
    for (int i = 0; i < 22; ++i) road.Roads.push_back(Segment(i));
    for (int i = 0; i < trafficCars; ++i) {
      cabin::SceneObject& car = cabin::CreateObject("Traffic " + std::to_string(i));
      car.SetActive(false);
      road.TrafficCars.push_back(car);
    }
    // Parallel to Cities and cityImg: index 2 is city C at 30. The tests derive their stored
    // distances from these numbers.
    road.Distances = {8, 18, 30, 45};
    road.Cities = {"A", "B", "C", "D"};
    for (size_t i = 0; i < road.Cities.size(); ++i) road.cityImg.push_back(cabin::Texture::Create(4, 4));
    // Both limits fall between cities (18, 30 and 45), so a band change and an arrival never share
    // a segment change.
    road.limit1 = 20;
    road.limit2 = 40;

    road.TabelaObj = Hidden("TabelaObj");
    road.cityName = Hidden("cityName").AddComponent<cabin::TextMesh>();
    road.cityKM = Hidden("cityKM").AddComponent<cabin::TextMesh>();
    road.Daratl1 = Hidden("Daratl1");
    road.Daratl2 = Hidden("Daratl2");
    road.Diamond = Hidden("Diamond");
    road.Tabela = Hidden("Tabela");
    road.Radar = Hidden("Radar");
    road.RadarUI = Hidden("RadarUI");
    road.HazardIcon = Hidden("HazardIcon");
    road.KM = cabin::CreateObject("KM").AddComponent<cabin::Text>();
    road.PTS = cabin::CreateObject("PTS").AddComponent<cabin::Text>();
    cabin::SceneObject& banner = Hidden("UnlockedObj");
    // The city tests read this component's Active flag to see that the banner was started.
    banner.AddComponent<SleepwithAlpha>();
    road.UnlockedObj = banner;
    road.unlockedcityname = cabin::CreateObject("unlockedcityname", &banner).AddComponent<cabin::Text>();
    road.cityfoto = cabin::CreateObject("cityfoto", &banner).AddComponent<cabin::RawImage>();
    world.EndBuild();
    return road;
  }

  // An unset reference counts as not shown, so callers need no check of their own.
  static bool Shown(const cabin::Ref<cabin::SceneObject>& o) { return o && o->activeSelf(); }

  // Gives -1 for a segment outside the pool, so a lower-bound check on the result also catches
  // that case.
  static int IndexOf(const RoadEngine& road, const cabin::Ref<cabin::SceneObject>& segment) {
    for (size_t i = 0; i < road.Roads.size(); ++i)
      if (road.Roads[i] == segment) return static_cast<int>(i);
    return -1;
  }

  // Dereferences without a check, which holds for pool segments because Segment adds a RoadEnv to
  // each.
  static RoadEnv& EnvOf(const cabin::Ref<cabin::SceneObject>& segment) {
    return *segment->GetComponent<RoadEnv>();
  }

  storetest::TempDir dir;
  std::unique_ptr<cabin::PersistentStore> store;
  cabin::Engine engine{7};

 private:
  static cabin::SceneObject& Hidden(const std::string& name) {
    cabin::SceneObject& o = cabin::CreateObject(name);
    o.SetActive(false);
    return o;
  }

  static cabin::SceneObject& Segment(int i) {
    cabin::SceneObject& segment = cabin::CreateObject("Road " + std::to_string(i));
    auto& path = segment.AddComponent<GetPath>();
    // Cycles through 2, 3 and 4 lanes: segment 0 has two, segment 4 has three.
    path.laner = 2 + i % 3;
    // Three evenly spaced nodes in a line make a straight path of length 500, the spacing at which
    // segments are placed.
    for (float z : {0.0f, 250.0f, 500.0f}) {
      cabin::SceneObject& node = cabin::CreateObject("Node", &segment);
      node.transform().SetLocalPosition({0, 0, z});
      path.Path.push_back(node);
    }
    auto& env = segment.AddComponent<RoadEnv>();
    for (int v = 0; v < 2; ++v) {
      cabin::SceneObject& variant = cabin::CreateObject("Scenery " + std::to_string(v), &segment);
      // One variant is on from the beginning, so a session that picks the other one must also
      // switch this one off.
      variant.SetActive(v == 0);
      env.Envs.push_back(variant);
    }
    cabin::SceneObject& kaza = cabin::CreateObject("Kaza", &segment);
    kaza.SetActive(false);
    env.Kaza = kaza;
    segment.SetActive(false);
    return segment;
  }
};
