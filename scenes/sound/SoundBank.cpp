#include "scenes/sound/SoundBank.h"

#include <array>
#include <mutex>

#include "scenes/sound/GameSounds.h"

using cabin::AudioClipPtr;

namespace {

constexpr size_t kSoundCount = static_cast<size_t>(Sound::UiConfirm) + 1;

AudioClipPtr Make(Sound sound) {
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
  return GameSounds::UiClick();
}

// Clips are immutable and outlive every engine, so one cache serves the whole process.
std::mutex bankMutex;
std::array<AudioClipPtr, kSoundCount> bank;

}  // namespace

AudioClipPtr SoundBank::Get(Sound sound) {
  const size_t i = static_cast<size_t>(sound);
  if (i >= kSoundCount) return nullptr;
  const std::lock_guard lock(bankMutex);
  if (!bank[i]) bank[i] = Make(sound);
  return bank[i];
}

void SoundBank::Preload() {
  for (size_t i = 0; i < kSoundCount; ++i) Get(static_cast<Sound>(i));
}
