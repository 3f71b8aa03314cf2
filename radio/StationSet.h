#pragma once
// The station-set template: an object "InGameStations" tagged "Radios" carrying a RadioSetter, with
// one switched-off child per station in table order, each named after its station (the options'
// list label) and carrying an AudioSource and the RadioStation with its stream address. The drive
// scene places one copy; the options panel places a fresh one after the player changed the list.
#include <vector>

#include "cabin/Scene.h"
#include "radio/StationTable.h"

namespace StationSet {

cabin::Prefab Prefab(std::vector<StationEntry> stations);
// The template for this run's station table (StationTable::Load, read once per process).
const cabin::Prefab& Default();

}  // namespace StationSet
