#pragma once
// A drive-sized stage for the car radio: a profile, a car tagged "Player" whose motion is switched
// off (tests write its speed, rpm and steering), the dashboard with its HudnRadio, and a station set
// of fake players that the test controls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cabin/Engine.h"
#include "cabin/Log.h"
#include "cabin/PersistentStore.h"
#include "cabin/Scene.h"
#include "cabin/audio/AudioSource.h"
#include "cabin/fakes/FakeRadioPlayer.h"
#include "cabin/services/RadioPlayers.h"
#include "cabin/services/RadioStation.h"
#include "cabin/ui/TextMesh.h"
#include "radio/HudnRadio.h"
#include "radio/StationSet.h"
#include "road/ProfileStore.h"
#include "road/SceneContract.h"
#include "scenes/PlayerCarBuilder.h"
#include "store/StoreTestSupport.h"
#include "vehicle/PathFollover.h"

class RadioFixture : public ::testing::Test {
 protected:
  RadioFixture() {
    cabin::SetLogQuiet(true);
    store = cabin::PersistentStore::Open((dir.path() / "profile.sqlite").string());
    cabin::PersistentStore::SetCurrent(store.get());
    cabin::RadioPlayers::SetFactory([this](const cabin::RadioStationSpec& spec, cabin::AudioSource&) {
      auto player = std::make_unique<cabin::FakeRadioPlayer>();
      player->name = spec.name;
      players.push_back(player.get());
      return player;
    });
  }
  ~RadioFixture() override {
    cabin::RadioPlayers::SetFactory({});
    cabin::PersistentStore::SetCurrent(nullptr);
    cabin::SetLogQuiet(false);
  }

  // The car and a set of `stations` stations named "S0", "S1" …; only the chosen ones stay.
  void Build(int stations, const std::vector<int>& unchosen = {}) {
    for (int n = 0; n < stations; ++n) ProfileStore::SetInt(ProfileStore::RadioKey(n), 1);
    for (int n : unchosen) ProfileStore::DeleteKey(ProfileStore::RadioKey(n));
    std::vector<StationEntry> table;
    for (int n = 0; n < stations; ++n) {
      std::string name = std::to_string(n);
      name.insert(name.begin(), 'S');
      table.push_back({name, "http://127.0.0.1:9/s", "en"});
    }
    engine.world().BeginBuild();
    carObject = &BuildPlayerCar(nullptr);
    cabin::Instantiate(StationSet::Prefab(table));
    engine.world().EndBuild();
    car = carObject->GetComponent<PathFollover>();
    car->SetEnabled(false);
    radio = carObject->GetComponent<HudnRadio>();
    engine.RunFrames(2);  // start, then the unchosen stations are gone
  }

  void Seconds(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

  cabin::FakeRadioPlayer* Current() const {
    cabin::RadioStation* station = radio->myRadio.Get();
    return station ? dynamic_cast<cabin::FakeRadioPlayer*>(station->player()) : nullptr;
  }
  std::string CurrentName() const { return Current() ? Current()->name : std::string("none"); }
  const std::string& Song() const { return radio->SongName->text; }

  storetest::TempDir dir;
  std::unique_ptr<cabin::PersistentStore> store;
  cabin::Engine engine;
  std::vector<cabin::FakeRadioPlayer*> players;
  cabin::SceneObject* carObject = nullptr;
  PathFollover* car = nullptr;
  HudnRadio* radio = nullptr;
};
