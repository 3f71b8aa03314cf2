#pragma once
// Draws the small postcard of a city that the city banner (and the garage's city list) shows: its sky,
// its ground or water, a skyline with lit windows and the city's landmark. Drawn once when a scene is
// built, the same picture for the same city every time.
#include <memory>

#include "road/CityTable.h"

namespace cabin {
struct Texture;
}

std::shared_ptr<cabin::Texture> DrawCityPicture(const CityEntry& city, int index);
