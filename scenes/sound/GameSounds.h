#pragma once
// The game's sounds, made from code: 48 kHz float clips built from harmonics, filtered noise and
// decaying partials (the engine's SynthKit). Each call builds a fresh clip from fixed seeds, so the
// result is the same on every run and machine; SoundBank keeps one shared copy of each.
#include "cabin/audio/AudioClip.h"

class GameSounds {
 public:
  // Firing frequency of the engine tone at pitch 1; every harmonic has whole cycles in its loop.
  static constexpr double kEngineBaseHz = 90.0;
  static constexpr double kCabinEngineBaseHz = 45.0;

  static cabin::AudioClipPtr EngineTone();       // loop, 1 s: harmonics with a combustion rasp
  static cabin::AudioClipPtr CabinEngineTone();  // loop, 1 s: the same engine lower and muffled by the body
  static cabin::AudioClipPtr WindNoise();        // loop, 4 s, stereo: low roar with slow gusts
  static cabin::AudioClipPtr GearShiftClick();   // 0.15 s: lever click and gearbox clunk
  static cabin::AudioClipPtr Impact();           // 1.5 s: thud, crunch, metal and breaking glass
  static cabin::AudioClipPtr Scrape();           // loop, 2 s: metal grinding along a barrier
  static cabin::AudioClipPtr StaticNoise();      // loop, 2 s, stereo: radio hiss with crackles
  static cabin::AudioClipPtr ServoHum();         // loop, 1 s: small electric motor and its gears
  static cabin::AudioClipPtr UiClick();          // 40 ms: button tick
  static cabin::AudioClipPtr UiConfirm();        // 0.16 s: two rising blips
};
