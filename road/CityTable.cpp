#include "road/CityTable.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "cabin/Application.h"
#include "cabin/Log.h"

namespace {

cabin::Vec3 ReadColour(const nlohmann::json& value, cabin::Vec3 fallback) {
  if (!value.is_array() || value.size() != 3) return fallback;
  for (const auto& c : value)
    if (!c.is_number()) return fallback;
  return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

float ReadLimit(const nlohmann::json& doc, const char* key, float fallback, const std::string& path) {
  if (!doc.contains(key)) return fallback;
  const auto& v = doc[key];
  if (!v.is_number() || std::floor(v.get<double>()) != v.get<double>()) {
    cabin::Log(path + ": " + key + " is not a whole number; using " + std::to_string(static_cast<int>(fallback)));
    return fallback;
  }
  return v.get<float>();
}

}  // namespace

CityTable LoadCityTable(const std::string& path) {
  CityTable table;
  std::ifstream in(path);
  if (!in) {
    cabin::Log(path + ": cannot be read; the road has no cities");
    return table;
  }
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    cabin::Log(path + ": not a JSON object; the road has no cities");
    return table;
  }
  table.limit1 = ReadLimit(doc, "limit1", table.limit1, path);
  table.limit2 = ReadLimit(doc, "limit2", table.limit2, path);
  if (!doc.contains("cities") || !doc["cities"].is_array()) {
    cabin::Log(path + ": no \"cities\" list; the road has no cities");
    return table;
  }
  int index = 0;
  for (const auto& item : doc["cities"]) {
    const std::string where = path + ": city " + std::to_string(index++);
    if (!item.is_object() || !item.contains("name") || !item["name"].is_string() ||
        item["name"].get<std::string>().empty()) {
      cabin::Log(where + " has no name; skipped");
      continue;
    }
    if (!item.contains("distance") || !item["distance"].is_number()) {
      cabin::Log(where + " has no distance; skipped");
      continue;
    }
    const double distance = item["distance"].get<double>();
    const double previous = table.cities.empty() ? 0.0 : table.cities.back().distance;
    // Cities are announced by exact equality with the whole-kilometre drive distance, so anything else
    // could never be reached.
    if (std::floor(distance) != distance || distance <= previous) {
      cabin::Log(where + " distance " + std::to_string(distance) +
                 " is not a whole number above the previous city's; skipped");
      continue;
    }
    CityEntry city;
    city.name = item["name"].get<std::string>();
    city.distance = static_cast<float>(distance);
    if (item.contains("sky")) city.sky = ReadColour(item["sky"], city.sky);
    if (item.contains("ground")) city.ground = ReadColour(item["ground"], city.ground);
    if (item.contains("landmark") && item["landmark"].is_string()) city.landmark = item["landmark"].get<std::string>();
    table.cities.push_back(std::move(city));
  }
  return table;
}

CityTable LoadCityTable() { return LoadCityTable(cabin::Application::dataPath() + "/cities.json"); }
