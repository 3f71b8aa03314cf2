#pragma once
// The garage's cars as the content table data/cars.json gives them: garage name and prices, what the
// car does in the drive (top speed, 0-100 time, gears) and how its model and cabin look. The garage
// and the drive read the same table, so the stat bars show what the drive delivers.
#include <string>
#include <vector>

#include "cabin/Math.h"

struct CarCabin {
  float eye = 1.16f;           // driver's eye above the road, metres
  float bonnet = 1.45f;        // bonnet length seen over the dash
  float bonnetHeight = 0.93f;  // bonnet surface above the road
  cabin::Vec4 dash{0.10f, 0.10f, 0.11f, 1.0f};
};

struct CarSpec {
  enum class Roof { Fixed, SunRoof, Folding };
  enum class Doors { Hinged, Gullwing };

  std::string name;
  int price = 0;            // budget; 0 = no budget price
  int diamondprice = 0;     // diamonds; 0 = no diamond price
  float topSpeed = 180.0f;  // km/h
  float zeroTo100 = 11.0f;  // seconds from the drive's rolling floor to 100 km/h at full throttle
  int gears = 5;
  Roof roof = Roof::Fixed;
  Doors doors = Doors::Hinged;
  CarCabin cabin;
};

struct CarTable {
  std::vector<CarSpec> cars;
  // The car at index, or car 0 when the index is outside the list (one log line says so). A table
  // that lost every car answers with a built-in everyday car, so the drive always has one.
  const CarSpec& At(int index) const;
};

// Reads the table. Every entry keeps its place (the profile stores car numbers): a missing name, or a
// top speed, 0-100 time or gear count that cannot work, takes a default with a log line; negative
// prices read as 0 (logged). Never throws.
CarTable LoadCarTable(const std::string& path);
// data/cars.json under the application's data folder, read once per process.
const CarTable& GarageCars();
