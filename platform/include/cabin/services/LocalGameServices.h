#pragma once
// The desktop's game services: one local player, who is signed in once they accept the sign-in
// prompt, and their achievements and best leaderboard scores, all kept in the profile database in
// tables of their own (the game's key/value rows are not touched). The prompt and the two screens
// are drawn by the game: it lends the services a presenter while a screen that can show them is up.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cabin/services/GameServices.h"

namespace cabin {

struct AchievementRecord {
  std::string id;
  double progress = 0.0;   // percent, the best reported
  int64_t unlockedAt = 0;  // Unix seconds when it reached 100; 0 while locked
};

struct ScoreRecord {
  std::string board;
  int64_t score = 0;  // the best reported
  int64_t at = 0;     // Unix seconds of that report
};

// What the game draws for the services.
class GameServicesPresenter {
 public:
  virtual ~GameServicesPresenter() = default;
  // Shows the sign-in prompt; the game calls answer exactly once, true when the player accepted.
  virtual void AskSignIn(std::function<void(bool accepted)> answer) = 0;
  virtual void ShowAchievementsScreen(const std::vector<AchievementRecord>& records) = 0;
  virtual void ShowLeaderboardsScreen(const std::vector<ScoreRecord>& records) = 0;
};

class LocalGameServices : public GameServices {
 public:
  // Opens (creating its tables in) the database file; nullptr (logged) when it cannot be used.
  static std::unique_ptr<LocalGameServices> Open(const std::string& databasePath);
  // The installed game services when they are these; nullptr otherwise.
  static LocalGameServices* Installed();

  ~LocalGameServices() override;

  // The game's presenter, or nullptr when none is up: sign-in requests are then declined (logged)
  // and the screens are not shown.
  void SetPresenter(GameServicesPresenter* presenter);
  GameServicesPresenter* presenter() const { return presenter_; }

  bool IsSignedIn() const override { return signedIn_; }
  // Asks through the presenter. A request while the prompt is up joins it; after a "no" the next
  // request asks again.
  void SignIn(Done done) override;
  void ReportProgress(const std::string& achievementId, double progress, Done done) override;
  void ReportScore(int64_t score, const std::string& leaderboardId, Done done) override;
  void ShowAchievements() override;
  void ShowLeaderboards() override;

  std::vector<AchievementRecord> Achievements() const;
  std::vector<ScoreRecord> Scores() const;
  const std::string& playerName() const { return playerName_; }
  int promptsShown() const { return promptsShown_; }

 private:
  struct Db;
  explicit LocalGameServices(std::unique_ptr<Db> db);
  void Answer(bool accepted);

  std::unique_ptr<Db> db_;
  GameServicesPresenter* presenter_ = nullptr;
  bool signedIn_ = false;
  bool asking_ = false;
  int promptsShown_ = 0;
  std::string playerName_;
  std::vector<Done> waiting_;
};

}  // namespace cabin
