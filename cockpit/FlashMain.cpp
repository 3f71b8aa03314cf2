/*
 * Runs the hazard cycle: Update counts the phase timer down in game time and, once it has run out,
 * flips between lighting and darkening the groups. Lighting records which phase is showing,
 * whoever called LightThem or CloseThem.
 */
#include "cockpit/FlashMain.h"

#include "cabin/Log.h"
#include "cabin/Time.h"
#include "cockpit/Farlar.h"
#include "cockpit/Flashers.h"

void FlashMain::ToggleFlashes() {
  if (Work) {
    Work = false;
    CloseThem();
  } else {
    Work = true;
  }
}

void FlashMain::ToggleLights() {
  if (myheads) myheads->SetEnabled(true);
  cabin::Log("yakti");
}

void FlashMain::LightThem() {
  for (const auto& group : myflashers)
    if (group) group->LightThem();
  Lighting = true;
}

void FlashMain::CloseThem() {
  for (const auto& group : myflashers)
    if (group) group->CloseThem();
  Lighting = false;
}

void FlashMain::Update() {
  if (!Work) return;
  // The frame that takes the timer to 0 or below still returns, so the flip comes one frame later.
  if (timer > 0.0f) {
    timer -= cabin::Time::deltaTime();
    return;
  }
  if (Lighting)
    CloseThem();
  else
    LightThem();
  timer = WaitTimer;
}
