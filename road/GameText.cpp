#include "road/GameText.h"

#include "road/GameTexts.h"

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
