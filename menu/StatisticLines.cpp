/*
 * Composes each statistics line from a figure and a caption, and composes it again when the text
 * table's version moves on. Fill takes the label over from its GameText component, and
 * FollowLanguage then has to be called for the line to change language.
 */
#include "menu/StatisticLines.h"

#include <utility>

#include "cabin/SceneObject.h"
#include "cabin/ui/Text.h"
#include "road/GameText.h"
#include "road/GameTexts.h"

void StatisticLines::Fill(Line line, cabin::Text* label, std::string figure) {
  if (!label) return;
  Filled& filled = lines_[line];
  filled.label = label;
  filled.figure = std::move(figure);
  // Must be saved before Write replaces the label's text.
  filled.caption = label->text;
  filled.captionId.clear();
  // The caption's follower would put the bare caption back at the next change of language; from now
  // on the line is written here, figure and all.
  if (GameText* follower = label->gameObject().GetComponent<GameText>()) {
    filled.captionId = follower->textId;
    follower->SetEnabled(false);
  }
  language_ = GameTexts::version();
  Write(line);
}

void StatisticLines::FollowLanguage() {
  if (language_ == GameTexts::version()) return;
  language_ = GameTexts::version();
  // Lines that were never filled have no label, and Write skips them.
  for (int line = 0; line < kLines; ++line) Write(static_cast<Line>(line));
}

void StatisticLines::Write(Line line) const {
  const Filled& filled = lines_[line];
  cabin::Text* label = filled.label.Get();
  if (!label) return;
  const std::string& caption = filled.captionId.empty() ? filled.caption : GameTexts::Get(filled.captionId);
  switch (line) {
    case kPasses:
    case kPoints:
      label->text = filled.figure + " " + caption;
      break;
    case kRadio:
      // No space is added before the minutes text, so any gap has to come from the table.
      label->text = caption + " " + filled.figure + GameTexts::Get("stats.minutes");
      break;
    case kDriven:
      label->text = caption + " " + filled.figure + " KM";
      break;
    case kLines:
      break;
  }
}
