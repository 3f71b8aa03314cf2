#pragma once
// The engine's audio subsystem: owns the mixer, keeps the mixer's voices in step with the enabled
// AudioSources once per frame, and, unless a device pulls on its own, mixes exactly one frame's worth
// of samples at the end of each frame (frame time × 48000, carrying the fractions). The Engine installs
// one; it lives as long as the Engine, so the global pause carries over scene loads.
#include <array>
#include <memory>
#include <vector>

#include "cabin/EngineSystem.h"
#include "cabin/HoldSet.h"
#include "cabin/audio/Mixer.h"

namespace cabin {

class AudioDevice;
class AudioSource;

class AudioSystem : public EngineSystem {
 public:
  AudioSystem();
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The running engine's audio system, or nullptr.
  static AudioSystem* Current();

  const char* Name() const override { return "audio"; }
  void OnFrameEnd(double realDeltaSeconds) override;

  Mixer& mixer() { return mixer_; }

  // The global pause: the plain switch and the reasons holding it; the mixer is paused while either
  // is on. ApplyPause hands the result to the mixer after the holds change.
  void SetPaused(bool paused) {
    pausedBySwitch_ = paused;
    ApplyPause();
  }
  HoldSet& pauseHolds() { return pauseHolds_; }
  void ApplyPause() { mixer_.SetPaused(pausedBySwitch_ || pauseHolds_.held()); }

  // Hands the pulling to a device; a null device goes back to headless pulling.
  void AttachDevice(std::unique_ptr<AudioDevice> device);
  bool hasDevice() const { return device_ != nullptr; }

  // Appends every headless-pulled sample (interleaved stereo) to sink; nullptr stops. For tools and
  // tests that record a run: the sink grows, so it allocates.
  void SetCapture(std::vector<float>* sink) { capture_ = sink; }
  // Frames pulled headless since the system was made.
  long long pulledFrames() const { return pulledFrames_; }

  // AudioSource's side: a voice for the source (-1 when all are taken, logged once), and its return.
  int Connect(AudioSource& source);
  void Disconnect(int voice);

 private:
  static constexpr int kScratchFrames = 4096;

  Mixer mixer_;
  std::array<AudioSource*, Mixer::kMaxVoices> owners_{};
  size_t ownersEnd_ = 0;  // one past the highest voice ever connected
  std::vector<float> scratch_;
  double carry_ = 0.0;
  long long pulledFrames_ = 0;
  std::vector<float>* capture_ = nullptr;
  bool warnedFull_ = false;
  bool pausedBySwitch_ = false;
  HoldSet pauseHolds_;
  std::unique_ptr<AudioDevice> device_;  // last: stops pulling before the mixer goes
};

}  // namespace cabin
