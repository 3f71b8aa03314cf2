#pragma once
// One shared copy of each synthesised sound. StartPreloading makes them all on a worker thread from
// launch on, so neither the first frame nor a drive frame waits for one to be built; Get returns a
// sound at once when it is made, waits when the worker is making it, and otherwise makes it on the
// calling thread. Every sound comes from fixed seeds, so which thread makes it changes nothing.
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
  // Makes every sound now, on this thread.
  static void Preload();
  // Makes every sound not yet made on a worker thread; returns at once. From one thread (the main
  // one); calling it again does nothing. At exit the worker finishes the sound it is making.
  static void StartPreloading();
};
