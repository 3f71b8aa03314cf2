/*
 * Ties labels to table ids by matching the Chinese text they hold, then rewrites a label only when
 * the table's version differs from the one it last saw.
 */
#include "road/GameText.h"

#include <vector>

#include "road/GameTexts.h"

void GameText::FollowLanguage(cabin::SceneObject& root) {
  std::vector<cabin::Text*> labels;
  root.GetComponentsInChildren<cabin::Text>(labels, true);
  for (cabin::Text* label : labels) {
    // A label that already has a GameText keeps its id.
    if (label->gameObject().GetComponent<GameText>()) continue;
    const std::string_view id = GameTexts::IdOfChinese(label->text);
    if (id.empty()) continue;
    GameText& follow = label->gameObject().AddComponent<GameText>();
    follow.textId = std::string(id);
    follow.label = label;
  }
}

void GameText::Start() {
  if (!label) label = GetComponent<cabin::Text>();
  Refresh();
}

void GameText::Update() {
  if (seen_ != GameTexts::version()) Refresh();
}

void GameText::Refresh() {
  seen_ = GameTexts::version();
  if (label) label->text = GameTexts::Get(textId);
}
