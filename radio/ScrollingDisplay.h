#pragma once
// Keeps a label of the radio's dash display inside the display, as a car radio does: a text that
// fits stands still; a longer one (a station's full name, a song title with its artist) shows its
// start for a moment, scrolls left until its end is in view, holds there, and starts again. A new
// text starts from its beginning. The label's text stays the whole text; only what is drawn is cut
// to the display (the label's display window).
#include <string>

#include "cabin/Component.h"
#include "cabin/Ref.h"

namespace cabin {
class TextMesh;
}

class ScrollingDisplay : public cabin::Component {
 public:
  float width = 0.0f;        // the display's width in the label's local units
  float speed = 0.025f;      // local units a second while the text moves
  float holdSeconds = 1.5f;  // at the start and at the end of each pass

  void Awake() override;
  void Update() override;

 private:
  cabin::Ref<cabin::TextMesh> label_;
  std::string shown_;   // the text the current pass belongs to
  float clock_ = 0.0f;  // real seconds into the pass
};
