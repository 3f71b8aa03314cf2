/*
 * Pairs every hold on the game clock with one on the sound, under the same reason, so overlapping
 * screens can come and go independently.
 */
#include "cockpit/HudClock.h"

#include <initializer_list>

#include "road/SwitchHolds.h"

namespace {
void Hold(HoldReason why) {
  SwitchHolds::FreezeTime(why);
  SwitchHolds::PauseAudio(why);
}
void LetGo(HoldReason why) {
  SwitchHolds::UnfreezeTime(why);
  SwitchHolds::UnpauseAudio(why);
}
}  // namespace

void HudClock::SceneStarted() {
  for (HoldReason why : {HoldReason::Menu, HoldReason::Crash, HoldReason::Countdown, HoldReason::Seat})
    LetGo(why);
}

void HudClock::Pause() {
  LetGo(HoldReason::Countdown);
  Hold(HoldReason::Menu);
}

void HudClock::Countdown() {
  // Taken before the other two are dropped, so the clock has no gap without a hold.
  Hold(HoldReason::Countdown);
  LetGo(HoldReason::Menu);
  LetGo(HoldReason::Crash);
}

void HudClock::Crash() { Hold(HoldReason::Crash); }

void HudClock::Resume() { LetGo(HoldReason::Countdown); }

// Frees the clock alone; the sound's holds stay until SceneStarted lets them go.
void HudClock::Leave() { SwitchHolds::UnfreezeTimeAll(); }

void HudClock::SeatMode() { Hold(HoldReason::Seat); }

void HudClock::LeaveSeatMode() { LetGo(HoldReason::Seat); }
