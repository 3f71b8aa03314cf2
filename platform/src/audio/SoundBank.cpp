/*
 * Synthesizes each sound on its first request and hands out the same shared clip from then on.
 */
#include "cabin/audio/SoundBank.h"

#include <array>
#include <mutex>

#include "cabin/audio/Synth.h"

namespace cabin {
namespace {

// Relies on UiConfirm being the last and highest value; Get returns null for a sound numbered
// after it.
constexpr size_t kSoundCount = static_cast<size_t>(Sound::UiConfirm) + 1;

AudioClipPtr Make(Sound sound) {
  switch (sound) {
    case Sound::Engine:
      return Synth::EngineTone();
    case Sound::CabinEngine:
      return Synth::CabinEngineTone();
    case Sound::Wind:
      return Synth::WindNoise();
    case Sound::GearShift:
      return Synth::GearShiftClick();
    case Sound::Impact:
      return Synth::Impact();
    case Sound::Scrape:
      return Synth::Scrape();
    case Sound::Static:
      return Synth::StaticNoise();
    case Sound::Servo:
      return Synth::ServoHum();
    case Sound::UiClick:
      return Synth::UiClick();
    case Sound::UiConfirm:
      return Synth::UiConfirm();
  }
  return Synth::UiClick();
}

// Clips are immutable and outlive every engine, so one cache serves the whole process.
std::mutex bankMutex;
std::array<AudioClipPtr, kSoundCount> bank;

}  // namespace

AudioClipPtr SoundBank::Get(Sound sound) {
  const size_t i = static_cast<size_t>(sound);
  if (i >= kSoundCount) return nullptr;
  // Held while the clip is made, so two threads cannot make the same one twice, but a first
  // request keeps the others waiting.
  const std::lock_guard lock(bankMutex);
  if (!bank[i]) bank[i] = Make(sound);
  return bank[i];
}

// Pays the synthesis cost up front. Get takes the lock for each sound, so it must not be held
// here.
void SoundBank::Preload() {
  for (size_t i = 0; i < kSoundCount; ++i) Get(static_cast<Sound>(i));
}

}  // namespace cabin
