/*
 * Looks the close button up afresh each frame and keeps no state, so it presses on every frame
 * that finds the button interactable.
 */
#include "tools/AdvertAutopilot.h"

#include "cabin/Log.h"
#include "cabin/Scene.h"
#include "cabin/services/DesktopAdSettings.h"
#include "cabin/ui/Button.h"

void AdvertAutopilot::Update() {
  cabin::SceneObject* close = cabin::Find(cabin::kStandInClose);
  if (!close) return;
  cabin::Button* button = close->GetComponent<cabin::Button>();
  if (!button || !button->interactable()) return;
  cabin::Log("autopilot: closing the interstitial");
  button->Press();
}
