/*
 * Turns the JSON text of the cities file into a CityTable. LoadCityTable reads and parses the
 * text, ReadLimits settles the two band limits, and ReadCity then judges the cities one by one in
 * file order. Trouble is handled as locally as possible: a bad colour or limit falls back to its
 * default, a bad city is left out, and only a file that cannot be used as a whole gives an empty
 * route. Each city is measured against the last one accepted, so the finished list rises strictly
 * in distance.
 */
#include "road/CityTable.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "cabin/Application.h"
#include "cabin/DataFile.h"
#include "cabin/Log.h"
#include "road/DataValue.h"

namespace {

// Distances are compared for exact equality with a whole-kilometre float; past 2^24 a float no longer
// holds every whole number.
constexpr int64_t kLongestRoute = 1 << 24;

// All or nothing: [0.5, 0.5, 2] gives the whole fallback, not two channels of it. The size is
// tested before the elements are touched.
cabin::Vec3 ReadColour(const nlohmann::json& value, cabin::Vec3 fallback, const std::string& where) {
  const bool sound = value.is_array() && value.size() == 3 && NumberIn(value[0], 0, 1) &&
                     NumberIn(value[1], 0, 1) && NumberIn(value[2], 0, 1);
  if (!sound) {
    cabin::Log(where + " is " + Shown(value) + ", not three numbers from 0 to 1; using the default colour");
    return fallback;
  }
  return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

// A missing key takes the fallback silently; only a value that is present but unusable is logged.
float ReadLimit(const nlohmann::json& doc, const char* key, float fallback, const std::string& path) {
  const auto it = doc.find(key);
  if (it == doc.end()) return fallback;
  // The bands change by exact equality with the whole-kilometre drive distance.
  const auto limit = WholeNumberIn(*it, 1, kLongestRoute);
  if (!limit) {
    cabin::Log(path + ": " + key + " is " + Shown(*it) + ", not a whole number of kilometres from 1 to " +
               std::to_string(kLongestRoute) + "; using " + std::to_string(static_cast<int>(fallback)));
    return fallback;
  }
  return static_cast<float>(*limit);
}

void ReadLimits(const nlohmann::json& doc, CityTable& table, const std::string& path) {
  const CityTable defaults;
  table.limit1 = ReadLimit(doc, "limit1", defaults.limit1, path);
  table.limit2 = ReadLimit(doc, "limit2", defaults.limit2, path);
  // The avenues come before the centre; the other way round the centre band would never be used.
  if (table.limit1 >= table.limit2) {
    cabin::Log(path + ": limit1 " + std::to_string(static_cast<int>(table.limit1)) + " is not below limit2 " +
               std::to_string(static_cast<int>(table.limit2)) + "; using " +
               std::to_string(static_cast<int>(defaults.limit1)) + " and " +
               std::to_string(static_cast<int>(defaults.limit2)));
    // Both go back together, since one default beside a value from the file could still be out of
    // order. A file with only limit1 = 70 meets the default limit2 of 60 and ends with 25 and 60.
    table.limit1 = defaults.limit1;
    table.limit2 = defaults.limit2;
  }
}

// One city, or nothing (logged) when it could never be reached or has no name.
std::optional<CityEntry> ReadCity(const nlohmann::json& item, float previous, const std::string& where) {
  // Each test guards the next: indexing a const JSON object with a key it lacks is undefined, so
  // contains comes first.
  if (!item.is_object() || !item.contains("name") || !item["name"].is_string() ||
      item["name"].get<std::string>().empty()) {
    cabin::Log(where + " has no name; skipped");
    return std::nullopt;
  }
  if (!item.contains("distance") || !item["distance"].is_number()) {
    cabin::Log(where + " has no distance; skipped");
    return std::nullopt;
  }
  // Cities are announced by exact equality with the whole-kilometre drive distance, so anything else
  // could never be reached.
  const auto distance = WholeNumberIn(item["distance"], static_cast<int64_t>(previous) + 1, kLongestRoute);
  // After a city at 12, both 12 and 12.5 are refused and 13 is taken. The first city is measured
  // against 0 and so needs at least 1.
  if (!distance) {
    cabin::Log(where + " distance " + Shown(item["distance"]) +
               " is not a whole number above the previous city's (and at most " +
               std::to_string(kLongestRoute) + "); skipped");
    return std::nullopt;
  }
  // Starts with the default palette, which ReadColour gets as its fallback; a landmark that is not
  // a string is passed over without a log line and stays empty.
  CityEntry city;
  city.name = item["name"].get<std::string>();
  city.distance = static_cast<float>(*distance);
  if (item.contains("sky")) city.sky = ReadColour(item["sky"], city.sky, where + " sky");
  if (item.contains("ground")) city.ground = ReadColour(item["ground"], city.ground, where + " ground");
  if (item.contains("landmark") && item["landmark"].is_string())
    city.landmark = item["landmark"].get<std::string>();
  return city;
}

}  // namespace

CityTable LoadCityTable(const std::string& path) {
  CityTable table;
  std::string text, reason;
  if (!cabin::ReadDataFile(path, text, reason)) {
    cabin::Log(path + " " + reason + "; the road has no cities");
    return table;
  }
  // With exceptions off, broken JSON comes back as a discarded value, tested next.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    cabin::Log(path + (doc.is_discarded() ? " is not valid JSON" : ": not a JSON object") +
               "; the road has no cities");
    return table;
  }
  // Read before the cities, so a file without a usable city list still sets its band limits.
  ReadLimits(doc, table, path);
  if (!doc.contains("cities") || !doc["cities"].is_array()) {
    cabin::Log(path + ": no \"cities\" list; the road has no cities");
    return table;
  }
  int index = 0;
  for (const auto& item : doc["cities"]) {
    // Comes from the last accepted city, so a skipped one does not raise the bar: of 10, 5, 12 the
    // 5 is dropped and 12 is compared with 10. The cast back to an integer in ReadCity is exact,
    // as kLongestRoute is within a float's whole numbers.
    const float previous = table.cities.empty() ? 0.0f : table.cities.back().distance;
    // index also counts skipped cities, so the log names the place in the file, from 0.
    if (auto city = ReadCity(item, previous, path + ": city " + std::to_string(index++)))
      table.cities.push_back(std::move(*city));
  }
  return table;
}

CityTable LoadCityTable() { return LoadCityTable(cabin::Application::dataPath() + "/cities.json"); }
