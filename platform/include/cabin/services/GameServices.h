#pragma once
// The platform's game services: sign-in, achievement progress, leaderboard scores and their screens.
// Calls are fire-and-forget; results, when asked for, come back on the game thread.
#include <cstdint>
#include <functional>
#include <string>

namespace cabin {

class GameServices {
 public:
  using Done = std::function<void(bool success)>;
  virtual ~GameServices() = default;
  virtual bool IsSignedIn() const = 0;
  virtual void SignIn(Done done) = 0;
  // progress in percent 0..100 (100 unlocks).
  virtual void ReportProgress(const std::string& achievementId, double progress, Done done) = 0;
  virtual void ReportScore(int64_t score, const std::string& leaderboardId, Done done) = 0;
  virtual void ShowAchievements() = 0;
  virtual void ShowLeaderboards() = 0;
};

}  // namespace cabin
