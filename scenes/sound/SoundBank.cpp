/*
 * Maps each Sound to the function that synthesises it and keeps the results in one process-wide
 * set, indexed by the enum's value. Get, Preload and StartPreloading all go through that set, so
 * they share the same clips.
 */
#include "scenes/sound/SoundBank.h"

#include "scenes/PreloadedSet.h"
#include "scenes/sound/GameSounds.h"

using cabin::AudioClipPtr;

namespace {

// UiConfirm has to stay the last enumerator: it is number 9, which gives 10 sounds. One added
// after it would fall outside the count, and Get would return null for it.
constexpr size_t kSoundCount = static_cast<size_t>(Sound::UiConfirm) + 1;

AudioClipPtr MakeSound(Sound sound) {
  switch (sound) {
    case Sound::Engine:
      return GameSounds::EngineTone();
    case Sound::CabinEngine:
      return GameSounds::CabinEngineTone();
    case Sound::Wind:
      return GameSounds::WindNoise();
    case Sound::GearShift:
      return GameSounds::GearShiftClick();
    case Sound::Impact:
      return GameSounds::Impact();
    case Sound::Scrape:
      return GameSounds::Scrape();
    case Sound::Static:
      return GameSounds::StaticNoise();
    case Sound::Servo:
      return GameSounds::ServoHum();
    case Sound::UiClick:
      return GameSounds::UiClick();
    case Sound::UiConfirm:
      return GameSounds::UiConfirm();
  }
  // Reached only by a value that no case names.
  return GameSounds::UiClick();
}

// Clips are immutable and outlive every engine, so one set serves the whole process.
PreloadedSet<AudioClipPtr, kSoundCount>& TheBank() {
  // Created on first use.
  static PreloadedSet<AudioClipPtr, kSoundCount> bank(
      [](size_t i) { return MakeSound(static_cast<Sound>(i)); });
  return bank;
}

}  // namespace

AudioClipPtr SoundBank::Get(Sound sound) {
  const size_t i = static_cast<size_t>(sound);
  return i < kSoundCount ? TheBank().Get(i) : nullptr;
}

void SoundBank::Preload() {
  for (size_t i = 0; i < kSoundCount; ++i) Get(static_cast<Sound>(i));
}

void SoundBank::StartPreloading() { TheBank().StartPreloading(); }
