/*
 * Forwards requests to the platform's game services when the player is signed in. Nothing is
 * queued while signed out: the call only starts a sign-in, and the caller has to repeat the
 * request afterwards. Start makes a first sign-in attempt.
 */
#include "scoring/playservicemenu.h"

#include "cabin/services/GameServices.h"
#include "cabin/services/Services.h"
#include "road/ProfileStore.h"

namespace {

cabin::GameServices& Service() { return cabin::Services::gameServices(); }

}  // namespace

void playservicemenu::Start() {
  if (!Service().IsSignedIn()) Service().SignIn(nullptr);
}

void playservicemenu::UnlockAchievement(const std::string& id) {
  if (!Service().IsSignedIn()) {
    Service().SignIn(nullptr);
    return;
  }
  Service().ReportProgress(id, 100.0, nullptr);
  // Reached only when signed in, so an unlock dropped above leaves the key unset.
  ProfileStore::SetInt(id, 1);
}

void playservicemenu::ShowAchievementsUI() {
  if (!Service().IsSignedIn()) {
    Service().SignIn(nullptr);
    return;
  }
  Service().ShowAchievements();
}

void playservicemenu::AddScoreToLeaderboard(const std::string& leaderboardId, int64_t score) {
  if (!Service().IsSignedIn()) {
    Service().SignIn(nullptr);
    return;
  }
  Service().ReportScore(score, leaderboardId, nullptr);
}

void playservicemenu::ShowLeaderboardsUI() {
  if (!Service().IsSignedIn()) {
    Service().SignIn(nullptr);
    return;
  }
  Service().ShowLeaderboards();
}
