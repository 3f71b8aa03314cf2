#pragma once
// The route's cities as the content table data/cities.json gives them: name, the drive kilometre at
// which the city is reached, and the palette and landmark of its picture. The drive scene feeds the
// road session from it; the city selection of the garage reads the same table.
#include <string>
#include <vector>

#include "cabin/Math.h"

struct CityEntry {
  std::string name;
  float distance = 0.0f;  // whole drive kilometres
  cabin::Vec3 sky{0.6f, 0.75f, 0.9f};
  cabin::Vec3 ground{0.3f, 0.35f, 0.3f};
  std::string
      landmark;  // factory, bridge, lake, hills, tower, fields, saltflat, dome, mountains, castle, sea
};

struct CityTable {
  float limit1 = 25.0f;  // kilometre at which the avenue segments take over
  float limit2 = 60.0f;  // kilometre at which the centre segments take over
  std::vector<CityEntry> cities;
};

// Reads the table. A city whose distance is not a whole number above the one before, or that has no
// name, is skipped with a log line; an unreadable file gives an empty route (logged) and the default
// band limits. Never throws.
CityTable LoadCityTable(const std::string& path);
// data/cities.json under the application's data folder.
CityTable LoadCityTable();
