/*
 * Builds the station set from a list, one inactive child per entry in list order. That order
 * matters: RadioSetter reads a child's index as its station number when it looks up the choice.
 */
#include "radio/StationSet.h"

#include <utility>

#include "cabin/audio/AudioSource.h"
#include "cabin/services/RadioStation.h"
#include "radio/RadioSetter.h"
#include "road/SceneContract.h"

namespace StationSet {

cabin::Prefab Prefab(std::vector<StationEntry> stations) {
  // The function owns its list, so it can build sets after the caller's vector is gone.
  return [stations = std::move(stations)](cabin::SceneObject* parent) -> cabin::SceneObject& {
    cabin::SceneObject& set = cabin::CreateObject(ObjectName::InGameStations, parent);
    set.SetTag(Tag::Radios);
    set.AddComponent<RadioSetter>();
    for (const StationEntry& entry : stations) {
      cabin::SceneObject& station = cabin::CreateObject(entry.name, &set);
      station.SetActive(false);  // only the radio's current station is switched on
      cabin::AudioSource& sound = station.AddComponent<cabin::AudioSource>();
      sound.loop = false;
      station.AddComponent<cabin::RadioStation>().station = {entry.name, entry.url};
    }
    return set;
  };
}

const cabin::Prefab& Default() {
  // Loaded on the first call and kept, so the returned reference stays valid.
  static const cabin::Prefab prefab = Prefab(StationTable::Load());
  return prefab;
}

}  // namespace StationSet
