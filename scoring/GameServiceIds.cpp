/*
 * Fills a set of identifiers from one JSON settings file, field by field, so that a caller gets a
 * complete set of strings whether or not the file is usable. Get wraps Load in a single copy
 * shared by the whole process.
 */
#include "scoring/GameServiceIds.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

#include "cabin/Application.h"
#include "cabin/Log.h"

GameServiceIds GameServiceIds::Load(const std::string& settingsFile) {
  GameServiceIds ids;
  std::ifstream in(settingsFile);
  // With exceptions off, malformed text parses to a discarded value, which is not an object, so a
  // file that cannot be opened and a broken one both take the early return below.
  const nlohmann::json doc = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
  if (!doc.is_object() || !doc.contains("gameServices") || !doc["gameServices"].is_object()) {
    cabin::Log(settingsFile + ": no \"gameServices\" identifiers; the constants' names stand in");
    return ids;
  }
  const nlohmann::json& section = doc["gameServices"];
  std::pair<const char*, std::string*> fields[] = {
      {"achievement_first_city", &ids.achievement_first_city},
      {"achievement_old_fashion", &ids.achievement_old_fashion},
      {"achievement_final_destination", &ids.achievement_final_destination},
      {"achievement_muscle", &ids.achievement_muscle},
      {"leaderboard_point_earned", &ids.leaderboard_point_earned},
      {"leaderboard_dangerous_pass", &ids.leaderboard_dangerous_pass},
      {"leaderboard_driven_by", &ids.leaderboard_driven_by},
  };
  for (auto& [key, value] : fields) {
    if (section.contains(key) && section[key].is_string() && !section[key].get<std::string>().empty())
      *value = section[key].get<std::string>();
    else
      cabin::Log(settingsFile + ": gameServices." + key + " is missing; its name stands in");
  }
  return ids;
}

const GameServiceIds& GameServiceIds::Get() {
  // Loaded on the first call, so changes made to the file after that are not picked up.
  static const GameServiceIds ids = Load(cabin::Application::dataPath() + "/settings.json");
  return ids;
}
