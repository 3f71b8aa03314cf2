#pragma once
// The identifiers the game-services console gave the game's four achievements and three
// leaderboards, read from data/settings.json ("gameServices"). An achievement's identifier is also
// the profile key that records its unlock as sent.
#include <string>

struct GameServiceIds {
  std::string achievement_first_city = "achievement_first_city";
  std::string achievement_old_fashion = "achievement_old_fashion";
  std::string achievement_final_destination = "achievement_final_destination";
  std::string achievement_muscle = "achievement_muscle";
  std::string leaderboard_point_earned = "leaderboard_point_earned";
  std::string leaderboard_dangerous_pass = "leaderboard_dangerous_pass";
  std::string leaderboard_driven_by = "leaderboard_driven_by";

  // A missing or bad entry keeps its default (the constant's own name), with a log line.
  static GameServiceIds Load(const std::string& settingsFile);
  // data/settings.json, read once per process.
  static const GameServiceIds& Get();
};
