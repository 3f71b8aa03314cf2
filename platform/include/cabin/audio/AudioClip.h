#pragma once
// A sound held in memory as float PCM: mono or stereo, interleaved, at its own sample rate. Clips are
// immutable once made and shared by pointer between the sources that play them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cabin {

class AudioClip {
 public:
  // Bad arguments (channels other than 1 or 2, a rate outside 8 kHz .. 192 kHz, a sample count that
  // is not a whole number of frames) are logged and give an empty clip, which plays as nothing.
  static std::shared_ptr<const AudioClip> Create(std::string name, int channels, int sampleRate,
                                                 std::vector<float> interleaved);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  int64_t frames() const { return frames_; }
  double length() const;  // seconds
  bool empty() const { return frames_ == 0; }

  // Sample of one channel at a frame; the caller keeps frame within 0 .. frames()-1.
  float Sample(int64_t frame, int channel) const {
    return samples_[static_cast<size_t>(frame * channels_ + channel)];
  }
  const std::vector<float>& samples() const { return samples_; }

 private:
  AudioClip(std::string name, int channels, int sampleRate, std::vector<float> interleaved);

  std::string name_;
  int channels_ = 1;
  int sampleRate_ = 48000;
  int64_t frames_ = 0;
  std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace cabin
