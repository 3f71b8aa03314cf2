#include "radio/ScrollingDisplay.h"

#include <algorithm>
#include <cmath>

#include "cabin/Time.h"
#include "cabin/ui/TextMesh.h"

void ScrollingDisplay::Awake() {
  label_ = GetComponent<cabin::TextMesh>();
  // As much room as the label keeps for its text, so following a new title never allocates.
  if (const cabin::TextMesh* label = label_.Get()) shown_.reserve(label->text.capacity());
}

void ScrollingDisplay::Update() {
  cabin::TextMesh* label = label_.Get();
  if (!label) return;
  label->windowWidth = width;
  if (label->text != shown_) {
    shown_ = label->text;
    clock_ = 0.0f;
    label->windowOffset = 0.0f;
    return;
  }
  // The label's size is that of its last build, which is this text's from the frame it arrived on.
  const float travel = label->size().x - width;
  if (!(travel > 0.0f) || !(speed > 0.0f)) {
    label->windowOffset = 0.0f;
    return;
  }
  // A real radio's display runs on while the game is paused.
  const float hold = std::max(holdSeconds, 0.0f);
  const float pass = 2.0f * hold + travel / speed;
  clock_ = std::fmod(clock_ + cabin::Time::unscaledDeltaTime(), pass);
  label->windowOffset = std::clamp((clock_ - hold) * speed, 0.0f, travel);
}
