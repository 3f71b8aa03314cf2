/*
 * Turns the JSON car list into CarSpec values and answers lookups by car number. GarageCars loads
 * the table on its first call; LoadCarTable hands each array entry to ReadCar, which uses the
 * small Read helpers to check one field at a time. A file that can't be read or parsed, or holds
 * no list, yields an empty table, and At covers that with a built-in car. Position in the vector
 * is the car number, so entries must not be skipped or reordered.
 */
#include "scenes/cars/CarTable.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "cabin/Application.h"
#include "cabin/DataFile.h"
#include "cabin/Log.h"

namespace {

// One bad component rejects the whole colour: [0.2, 0.3, 1.5] gives the fallback, not a clamped
// mix. Alpha is fixed at 1.
cabin::Vec4 ReadColour(const nlohmann::json& item, const char* key, cabin::Vec4 fallback) {
  if (!item.contains(key)) return fallback;
  const auto& v = item[key];
  if (!v.is_array() || v.size() != 3) return fallback;
  for (const auto& c : v)
    if (!c.is_number() || c.get<double>() < 0.0 || c.get<double>() > 1.0) return fallback;
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), 1.0f};
}

float ReadFloat(const nlohmann::json& item, const char* key, float fallback) {
  return item.contains(key) && item[key].is_number() ? item[key].get<float>() : fallback;
}

// A missing or non-integer price such as 12.5 reads as 0 without a log line; only an out-of-range
// integer is logged.
int ReadPrice(const nlohmann::json& item, const char* key, const std::string& where) {
  if (!item.contains(key) || !item[key].is_number_integer()) return 0;
  const long long v = item[key].get<long long>();
  // The upper bound lies below the largest 32-bit int, so the cast at the end can't overflow.
  if (v < 0 || v > 2000000000LL) {
    cabin::Log(where + ": " + key + " " + std::to_string(v) + " is out of range; reads as 0");
    return 0;
  }
  return static_cast<int>(v);
}

CarSpec::Roof ReadRoof(const nlohmann::json& item) {
  const std::string roof = item.value("roof", std::string("fixed"));
  if (roof == "sunroof") return CarSpec::Roof::SunRoof;
  if (roof == "folding") return CarSpec::Roof::Folding;
  // An unrecognised word also ends up here as a fixed roof.
  return CarSpec::Roof::Fixed;
}

// A damaged entry keeps its place in the list (car numbers are what the profile stores), with the
// defaults for what could not be read.
void ReadCar(const nlohmann::json& item, const std::string& where, int index, CarSpec& car) {
  if (!item.is_object()) {
    cabin::Log(where + " is not an object; a plain car stands in its place");
    car.name = "Car " + std::to_string(index);
    return;
  }
  if (!item.contains("name") || !item["name"].is_string() || item["name"].get<std::string>().empty()) {
    cabin::Log(where + " has no name");
    car.name = "Car " + std::to_string(index);
  } else {
    car.name = item["name"].get<std::string>();
  }
  car.price = ReadPrice(item, "price", where);
  car.diamondprice = ReadPrice(item, "diamondprice", where);
  const CarSpec defaults;
  // The fallback 0 lies outside the accepted ranges, so a missing figure fails the same test as a
  // bad one.
  car.topSpeed = ReadFloat(item, "topSpeed", 0.0f);
  car.zeroTo100 = ReadFloat(item, "zeroTo100", 0.0f);
  car.gears = item.contains("gears") && item["gears"].is_number_integer() ? item["gears"].get<int>() : 0;
  // The drive starts rolling at 10 km/h and must be able to pass 100.
  if (!(car.topSpeed > 110.0f && car.topSpeed < 500.0f) || !(car.zeroTo100 > 1.0f && car.zeroTo100 < 60.0f) ||
      car.gears < 2 || car.gears > 9) {
    cabin::Log(where + " (" + car.name +
               ") has no usable topSpeed, zeroTo100 or gears; it gets the defaults");
    // One bad figure replaces all three, keeping them a matching set: 105 km/h with 9 s and 4
    // gears becomes 180, 11 and 5.
    car.topSpeed = defaults.topSpeed;
    car.zeroTo100 = defaults.zeroTo100;
    car.gears = defaults.gears;
  }
  car.roof = ReadRoof(item);
  car.doors = item.value("doors", std::string("hinged")) == "gullwing" ? CarSpec::Doors::Gullwing
                                                                       : CarSpec::Doors::Hinged;
  if (item.contains("cabin") && item["cabin"].is_object()) {
    const auto& c = item["cabin"];
    // Out-of-range cabin sizes are pulled to the nearest limit without a log line: an eye of 2.5
    // becomes 1.8.
    car.cabin.eye = std::clamp(ReadFloat(c, "eye", car.cabin.eye), 0.8f, 1.8f);
    car.cabin.bonnet = std::clamp(ReadFloat(c, "bonnet", car.cabin.bonnet), 0.6f, 2.6f);
    car.cabin.bonnetHeight = std::clamp(ReadFloat(c, "bonnetHeight", car.cabin.bonnetHeight), 0.6f, 1.4f);
    car.cabin.dash = ReadColour(c, "dash", car.cabin.dash);
  }
}

}  // namespace

const CarSpec& CarTable::At(int index) const {
  static const CarSpec fallback = [] {
    CarSpec car;
    car.name = "Minik";
    return car;
  }();
  // Must come before the range check, whose front() needs at least one car.
  if (cars.empty()) return fallback;
  if (index < 0 || index >= static_cast<int>(cars.size())) {
    cabin::Log("garage: car " + std::to_string(index) + " is not in the list of " +
               std::to_string(cars.size()) + "; car 0 instead");
    return cars.front();
  }
  return cars[static_cast<size_t>(index)];
}

CarTable LoadCarTable(const std::string& path) {
  CarTable table;
  std::string text, reason;
  if (!cabin::ReadDataFile(path, text, reason)) {
    cabin::Log(path + " " + reason + "; the garage has only its built-in car");
    return table;
  }
  // With exceptions switched off, a syntax error comes back as a discarded value, tested next.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    cabin::Log(path + " is not valid JSON; the garage has only its built-in car");
    return table;
  }
  if (!doc.is_object() || !doc.contains("cars") || !doc["cars"].is_array()) {
    cabin::Log(path + ": no \"cars\" list; the garage has only its built-in car");
    return table;
  }
  int index = 0;
  for (const auto& item : doc["cars"]) {
    CarSpec car;
    ReadCar(item, path + ": car " + std::to_string(index), index, car);
    // Added even when ReadCar found the entry damaged, so later cars keep their numbers.
    table.cars.push_back(std::move(car));
    ++index;
  }
  return table;
}

const CarTable& GarageCars() {
  // Later edits to the file show only after a restart.
  static const CarTable table = LoadCarTable(cabin::Application::dataPath() + "/cars.json");
  return table;
}
