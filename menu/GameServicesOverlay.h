#pragma once
// What the garage draws for the local game services: the sign-in prompt and the achievements and
// leaderboards screens, as panels over the garage. It lends itself to the services while it is
// enabled.
#include <functional>
#include <string>
#include <vector>

#include "cabin/Component.h"
#include "cabin/Ref.h"
#include "cabin/services/LocalGameServices.h"

namespace cabin {
class SceneObject;
class Text;
}  // namespace cabin

class GameServicesOverlay : public cabin::Component, public cabin::GameServicesPresenter {
 public:
  struct Row {
    std::string id;     // achievement or leaderboard identifier
    std::string title;  // what the player reads
    cabin::Ref<cabin::Text> state;
  };
  cabin::Ref<cabin::SceneObject> prompt;        // the sign-in question
  cabin::Ref<cabin::SceneObject> achievements;  // the achievements screen
  cabin::Ref<cabin::SceneObject> leaderboards;  // the leaderboards screen
  std::vector<Row> achievementRows;
  std::vector<Row> leaderboardRows;

  void OnEnable() override;
  void OnDisable() override;

  void AskSignIn(std::function<void(bool accepted)> answer) override;
  void ShowAchievementsScreen(const std::vector<cabin::AchievementRecord>& records) override;
  void ShowLeaderboardsScreen(const std::vector<cabin::ScoreRecord>& records) override;

  // The prompt's two buttons and the screens' close button.
  void AcceptSignIn();
  void DeclineSignIn();
  void CloseScreens();
  bool promptOpen() const;

  // "2026-12-23 16:55" in local time.
  static std::string FormatTime(int64_t unixSeconds);

 private:
  void Answer(bool accepted);
  std::function<void(bool)> answer_;
};
