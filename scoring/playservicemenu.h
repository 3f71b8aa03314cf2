#pragma once
// All the game's traffic with the platform's game services, from the garage: achievement unlocks at
// garage start, leaderboard scores from the statistics, and the two service screens. Without a
// signed-in player every call turns into a sign-in request and is otherwise dropped.
#include <cstdint>
#include <string>

#include "cabin/Component.h"

class playservicemenu : public cabin::Component {
 public:
  void Start() override;
  // Reports the unlock and records it in the profile under the key `id` (value 1).
  void UnlockAchievement(const std::string& id);
  void ShowAchievementsUI();
  void AddScoreToLeaderboard(const std::string& leaderboardId, int64_t score);
  void ShowLeaderboardsUI();
};
