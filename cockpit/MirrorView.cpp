/*
 * Switches a mirror between live picture and plain surface by quality level.
 */
#include "cockpit/MirrorView.h"

#include "cabin/Application.h"

void MirrorView::Start() { Show(cabin::Application::qualityLevel()); }

void MirrorView::Update() {
  const int level = cabin::Application::qualityLevel();
  // Only crossing the threshold redraws: going from level 1 to 2 changes nothing.
  if ((level >= kLowestLiveLevel) != live() || shownLevel_ < 0) Show(level);
}

void MirrorView::Show(int level) {
  shownLevel_ = level;
  const bool on = level >= kLowestLiveLevel;
  if (eye) eye->SetEnabled(on);
  if (glass) glass->SetMaterial(on ? picture : plain);
}
