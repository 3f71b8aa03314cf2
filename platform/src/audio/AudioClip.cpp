/*
 * Turns raw samples into immutable clips, checking their format once at creation. Bad input gives
 * an empty mono clip instead of null, so callers need no null check.
 */
#include "cabin/audio/AudioClip.h"

#include <cmath>
#include <string>

#include "cabin/Log.h"

namespace cabin {

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, int channels, int sampleRate,
                                                   std::vector<float> interleaved) {
  std::string problem;
  // The channel check has to come first: the half-frame test divides by channels, and 0 would be
  // undefined there.
  if (channels != 1 && channels != 2)
    problem = "has " + std::to_string(channels) + " channels (1 or 2 are played)";
  else if (sampleRate < 8000 || sampleRate > 192000)
    problem = "has a sample rate of " + std::to_string(sampleRate) + " Hz";
  else if (interleaved.size() % static_cast<size_t>(channels) != 0)
    problem = "ends in half a frame";
  if (!problem.empty()) {
    Log("audio: clip '" + name + "' " + problem + "; it plays as silence");
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), 1, 48000, {}));
  }
  return std::shared_ptr<const AudioClip>(
      new AudioClip(std::move(name), channels, sampleRate, std::move(interleaved)));
}

// frames_ is counted from interleaved before samples_ moves it away, so the class must declare
// frames_ ahead of samples_. 96000 samples in 2 channels make 48000 frames.
AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> interleaved)
    : name_(std::move(name)),
      channels_(channels),
      sampleRate_(sampleRate),
      frames_(static_cast<int64_t>(interleaved.size()) / channels),
      samples_(std::move(interleaved)) {}

double AudioClip::length() const { return static_cast<double>(frames_) / sampleRate_; }

}  // namespace cabin
