#include "scenes/sound/SoundBank.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "scenes/sound/GameSounds.h"

using cabin::AudioClipPtr;

namespace {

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
  return GameSounds::UiClick();
}

// Clips are immutable and outlive every engine, so one bank serves the whole process. A sound is
// made outside the lock, by whichever thread claims it first.
struct Bank {
  std::mutex mutex;
  std::condition_variable made;
  std::array<AudioClipPtr, kSoundCount> clips;
  std::array<bool, kSoundCount> making{};
  std::thread worker;
  std::atomic<bool> closing{false};  // at exit: the worker stops after the sound it is making

  ~Bank() {
    closing = true;
    if (worker.joinable()) worker.join();
  }

  // The clip when it is there; otherwise the caller claims it (true in claimed) or, when another
  // thread is making it and wait is set, waits for it.
  AudioClipPtr Find(size_t i, bool wait, bool& claimed) {
    std::unique_lock lock(mutex);
    while (!clips[i] && making[i] && wait) made.wait(lock);
    claimed = !clips[i] && !making[i];
    if (claimed) making[i] = true;
    return clips[i];
  }

  AudioClipPtr Make(size_t i) {
    AudioClipPtr clip = MakeSound(static_cast<Sound>(i));
    const std::lock_guard lock(mutex);
    clips[i] = clip;
    making[i] = false;
    made.notify_all();
    return clip;
  }
};

Bank& TheBank() {
  static Bank bank;
  return bank;
}

}  // namespace

AudioClipPtr SoundBank::Get(Sound sound) {
  const size_t i = static_cast<size_t>(sound);
  if (i >= kSoundCount) return nullptr;
  Bank& bank = TheBank();
  bool claimed = false;
  AudioClipPtr clip = bank.Find(i, true, claimed);
  return claimed ? bank.Make(i) : clip;
}

void SoundBank::Preload() {
  for (size_t i = 0; i < kSoundCount; ++i) Get(static_cast<Sound>(i));
}

void SoundBank::StartPreloading() {
  Bank& bank = TheBank();
  if (bank.worker.joinable()) return;
  bank.worker = std::thread([&bank] {
    for (size_t i = 0; i < kSoundCount && !bank.closing; ++i) {
      bool claimed = false;
      bank.Find(i, false, claimed);  // one the game is making already is left to it
      if (claimed) bank.Make(i);
    }
  });
}
