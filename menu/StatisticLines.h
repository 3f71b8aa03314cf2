#pragma once
// The garage's four lifetime statistics as the statistics writer fills them. Each filled line keeps
// its figure, so when the player picks another language while the panel is open the line is written
// again at once: the same figure beside the caption in the new language. A line not yet filled shows
// only its caption, which follows the language by itself.
#include <cstdint>
#include <string>

#include "cabin/Ref.h"

namespace cabin {
class Text;
}

class StatisticLines {
 public:
  enum Line { kPasses, kPoints, kRadio, kDriven, kLines };

  // Writes the figure into the label with the caption it shows: the two counts before it ("40 危险超车"),
  // the radio's minutes and the distance after it ("收听电台 2 分钟", "行驶 12.5 KM").
  void Fill(Line line, cabin::Text* label, std::string figure);
  // Writes the filled lines again if the language changed since they were written.
  void FollowLanguage();

 private:
  struct Filled {
    cabin::Ref<cabin::Text> label;
    std::string captionId;  // the caption's entry in the text table; empty when it has none
    std::string caption;    // the caption as the label showed it, for a label the table does not know
    std::string figure;
  };
  void Write(Line line) const;

  Filled lines_[kLines];
  uint32_t language_ = 0;  // the text table's version the lines were written in
};
