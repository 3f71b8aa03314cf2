/*
 * Finds the radio's stations by trying the player's own file first and the built-in one after it.
 * Load asks UserFilePath for the place, and ReadFile parses a file and checks its entries with
 * ReadText and IsStreamUrl. A list is taken whole or not at all, so a station's number cannot
 * shift because a bad neighbour was dropped.
 */
#include "radio/StationTable.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "cabin/Application.h"
#include "cabin/Log.h"

namespace {

constexpr size_t kMaxStations = 500;
constexpr size_t kMaxText = 2048;

// A missing key passes only when it is optional, and leaves out as it was; a value of the wrong
// type fails even then.
bool ReadText(const nlohmann::json& entry, const char* key, std::string& out, bool required) {
  const auto it = entry.find(key);
  if (it == entry.end()) return !required;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return out.size() <= kMaxText && (!required || !out.empty());
}

}  // namespace

namespace StationTable {

bool IsStreamUrl(const std::string& url) {
  size_t hostStart = 0;
  if (url.rfind("http://", 0) == 0)
    hostStart = 7;
  else if (url.rfind("https://", 0) == 0)
    hostStart = 8;
  else
    return false;
  if (url.size() <= hostStart || url[hostStart] == '/' || url.size() > kMaxText) return false;
  // Taken as unsigned, so bytes of 0x80 and above do not turn negative and fail as control
  // characters.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

bool ReadFile(const std::string& path, std::vector<StationEntry>& out) {
  std::ifstream in(path);
  if (!in) {
    cabin::Log(path + ": cannot be read");
    return false;
  }
  // With exceptions off, bad JSON gives a discarded value, which is no object and so ends in the
  // list check below.
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  const nlohmann::json* list = nullptr;
  if (doc.is_object() && doc.contains("stations")) list = &doc["stations"];
  if (!list || !list->is_array() || list->empty() || list->size() > kMaxStations) {
    cabin::Log(path + ": needs a \"stations\" list of 1 to " + std::to_string(kMaxStations) + " entries");
    return false;
  }
  // Filled aside so that out stays untouched when a later entry fails; Load hands the same vector
  // on to the built-in file.
  std::vector<StationEntry> stations;
  for (size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& entry = (*list)[i];
    StationEntry station;
    const bool good = entry.is_object() && ReadText(entry, "name", station.name, true) &&
                      ReadText(entry, "url", station.url, true) &&
                      ReadText(entry, "language", station.language, false) && IsStreamUrl(station.url);
    if (!good) {
      cabin::Log(path + ": station " + std::to_string(i) +
                 " needs a \"name\" and an http(s) \"url\" without spaces (\"language\" optional)");
      return false;
    }
    stations.push_back(std::move(station));
  }
  out = std::move(stations);
  return true;
}

std::string UserFilePath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A variable set to empty text counts as unset.
  if (config && *config) return std::string(config) + "/cabinroad/stations.json";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.config/cabinroad/stations.json";
  return {};
}

std::vector<StationEntry> Load() {
  std::vector<StationEntry> stations;
  const std::string user = UserFilePath();
  std::error_code error;
  if (!user.empty() && std::filesystem::exists(user, error)) {
    if (ReadFile(user, stations)) {
      cabin::Log("radio: " + std::to_string(stations.size()) + " stations from " + user);
      return stations;
    }
    cabin::Log("radio: " + user + " is not used; the built-in station list plays");
  }
  const std::string builtIn = cabin::Application::dataPath() + "/stations.json";
  if (!ReadFile(builtIn, stations)) cabin::Log("radio: no station list; the radio has nothing to play");
  return stations;
}

}  // namespace StationTable
