#pragma once
// One shared copy of each synthesised sound, made the first time it is asked for (or all at once by
// Preload at start-up, so no drive frame ever waits for a sound to be built).
#include "cabin/audio/AudioClip.h"

enum class Sound {
  Engine,
  CabinEngine,
  Wind,
  GearShift,
  Impact,
  Scrape,
  Static,
  Servo,
  UiClick,
  UiConfirm,
};

class SoundBank {
 public:
  static cabin::AudioClipPtr Get(Sound sound);
  static void Preload();
};
