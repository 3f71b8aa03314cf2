/*
 * Requests are answered synchronously: the call is recorded first, then the handler, if one was
 * given, runs before the method returns.
 */
#pragma once
// Test double of the game services: records reports; sign-in answers as the test decides.
#include <string>
#include <vector>

#include "cabin/services/GameServices.h"

namespace cabin {

class RecordingGameServices : public GameServices {
 public:
  struct Progress {
    std::string id;
    double progress;
  };
  struct Score {
    int64_t score;
    std::string board;
  };
  bool signedIn = false;
  bool signInSucceeds = true;
  int signInCalls = 0, achievementScreens = 0, leaderboardScreens = 0;
  std::vector<Progress> progress;
  std::vector<Score> scores;

  bool IsSignedIn() const override { return signedIn; }
  void SignIn(Done done) override {
    ++signInCalls;
    // Set before done runs, so the handler already sees the new state; a failing sign-in also
    // clears an earlier signed-in state.
    signedIn = signInSucceeds;
    if (done) done(signInSucceeds);
  }
  void ReportProgress(const std::string& id, double p, Done done) override {
    progress.push_back({id, p});
    // The report is kept even when signed out; only the answer passed to the handler differs.
    if (done) done(signedIn);
  }
  void ReportScore(int64_t score, const std::string& board, Done done) override {
    scores.push_back({score, board});
    if (done) done(signedIn);
  }
  void ShowAchievements() override { ++achievementScreens; }
  void ShowLeaderboards() override { ++leaderboardScreens; }
};

}  // namespace cabin
