#pragma once
// The two switches with many writers: the frozen game clock (time scale 0) and the engine's global
// audio pause. Each writer holds a switch under its own reason and releases only that reason; a
// switch is on while any reason holds it. So the pause menu, the crash screen, the resume countdown,
// seat mode, "Mute" and the recentring step can never undo one another.
//
// The holds belong to the running engine, so they carry over scene loads (the audio pause of a
// restart from the crash screen is still held when the new drive starts).
#include <cstdint>

enum class HoldReason : uint8_t {
  Menu,       // the pause menu is up
  Crash,      // the crash screen is up
  Countdown,  // the resume countdown is running
  Seat,       // seat mode is on
  Mute,       // the profile's "Mute" is 1 (audio only; kept by ApplyMute)
  Recentre,   // the live road is being shifted back to the origin (audio only)
  Loading,    // a scene is loading
  Advert,     // a full-screen advert is shown
};

class SwitchHolds {
 public:
  // The game clock: scaled time stands still while any reason holds it.
  static void FreezeTime(HoldReason why);
  static void UnfreezeTime(HoldReason why);
  static bool TimeFrozen();
  static bool TimeFrozenBy(HoldReason why);
  // Drops every freeze and sets the scale back to 1: what leaving a scene for another does.
  static void UnfreezeTimeAll();

  // The global audio pause.
  static void PauseAudio(HoldReason why);
  // Drops the reason; a muted profile keeps the pause held (the Mute reason is re-read here, so
  // "lift the pause unless Mute is 1" is this one call).
  static void UnpauseAudio(HoldReason why);
  static bool AudioPaused();
  static bool AudioPausedBy(HoldReason why);
  // Drops every audio reason except what the profile's "Mute" asks for: the state a fresh drive or
  // garage starts from.
  static void UnpauseAudioAll();
  // Holds the Mute reason exactly while the profile's "Mute" is 1. Call after writing "Mute".
  static void ApplyMute();
};
