#pragma once
// What the drive's menus do to the game clock and the sound, in one place: the pause menu, the crash
// screen and the resume countdown each hold the clock still and the sound paused under a reason of
// their own; the end of the countdown lets both go (the sound stays paused when the player muted the
// game); leaving the drive always gives the next scene a running clock. The holds outlive scene
// loads, so a drive restarted from the crash screen arrives paused and lets go at its start.
class HudClock {
 public:
  static void SceneStarted();
  static void Pause();          // the pause menu opens
  static void Countdown();      // the menu or the crash screen gives way to the resume countdown
  static void Crash();          // the crash screen opens
  static void Resume();         // the countdown is over
  static void Leave();          // restart or return to the garage
  static void SeatMode();       // seat mode goes on ...
  static void LeaveSeatMode();  // ... and off
};
