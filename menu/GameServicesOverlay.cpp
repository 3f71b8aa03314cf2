/*
 * Puts the local game services on screen: a sign-in prompt, an achievements panel and a
 * leaderboards panel. While enabled it is registered as the services' presenter. A sign-in
 * question is held as a callback until a button answers it or the overlay is disabled. Each
 * showing of a panel rewrites its rows from the records handed in, and opening one panel closes
 * the other.
 */
#include "menu/GameServicesOverlay.h"

#include <ctime>

#include "cabin/SceneObject.h"
#include "cabin/ui/Text.h"
#include "menu/MenuText.h"
#include "road/GameTexts.h"

void GameServicesOverlay::OnEnable() {
  if (cabin::LocalGameServices* services = cabin::LocalGameServices::Installed())
    services->SetPresenter(this);
}

void GameServicesOverlay::OnDisable() {
  cabin::LocalGameServices* services = cabin::LocalGameServices::Installed();
  // Withdraws only its own registration, so a presenter that has since taken its place stays.
  if (services && services->presenter() == this) services->SetPresenter(nullptr);
  // A prompt left open counts as a "no", so the services do not wait for ever.
  if (answer_) Answer(false);
}

void GameServicesOverlay::AskSignIn(std::function<void(bool accepted)> answer) {
  answer_ = std::move(answer);
  if (cabin::SceneObject* panel = prompt.Get()) panel->SetActive(true);
}

void GameServicesOverlay::Answer(bool accepted) {
  if (cabin::SceneObject* panel = prompt.Get()) panel->SetActive(false);
  // The callback is taken out of the field before it runs, so a second answer finds nothing to
  // call, and a new question asked from inside the callback is not wiped.
  std::function<void(bool)> answer = std::move(answer_);
  answer_ = nullptr;
  if (answer) answer(accepted);
}

void GameServicesOverlay::AcceptSignIn() { Answer(true); }

void GameServicesOverlay::DeclineSignIn() { Answer(false); }

bool GameServicesOverlay::promptOpen() const {
  const cabin::SceneObject* panel = prompt.Get();
  return panel && panel->activeSelf();
}

std::string GameServicesOverlay::FormatTime(int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  // A time that cannot be converted gives an empty string, and the row then shows its label
  // without a date.
  if (!localtime_r(&t, &local)) return "";
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M", &local);
  return buffer;
}

void GameServicesOverlay::ShowAchievementsScreen(const std::vector<cabin::AchievementRecord>& records) {
  for (Row& row : achievementRows) {
    cabin::Text* label = row.state.Get();
    if (!label) continue;
    // Each row starts as locked and only a matching record at 100 or more changes that, so one at
    // 99.5 still reads locked.
    label->text = GameTexts::Get("services.locked");
    label->color = cabin::Vec4(0.7f, 0.72f, 0.76f, 1.0f);
    for (const cabin::AchievementRecord& r : records)
      if (r.id == row.id && r.progress >= 100.0) {
        label->text = GameTexts::Get("services.unlocked") + FormatTime(r.unlockedAt);
        label->color = cabin::Vec4(0.45f, 1.0f, 0.45f, 1.0f);
      }
  }
  if (cabin::SceneObject* panel = leaderboards.Get()) panel->SetActive(false);
  if (cabin::SceneObject* panel = achievements.Get()) panel->SetActive(true);
}

void GameServicesOverlay::ShowLeaderboardsScreen(const std::vector<cabin::ScoreRecord>& records) {
  for (Row& row : leaderboardRows) {
    cabin::Text* label = row.state.Get();
    if (!label) continue;
    label->text = GameTexts::Get("services.noScore");
    // The loop does not stop at a match: if two records name the same board, the later one in the
    // list is shown.
    for (const cabin::ScoreRecord& r : records)
      if (r.board == row.id)
        label->text = GameTexts::Get("services.best") + MenuText::Int(r.score) + "   " + FormatTime(r.at);
  }
  if (cabin::SceneObject* panel = achievements.Get()) panel->SetActive(false);
  if (cabin::SceneObject* panel = leaderboards.Get()) panel->SetActive(true);
}

void GameServicesOverlay::CloseScreens() {
  if (cabin::SceneObject* panel = achievements.Get()) panel->SetActive(false);
  if (cabin::SceneObject* panel = leaderboards.Get()) panel->SetActive(false);
}
