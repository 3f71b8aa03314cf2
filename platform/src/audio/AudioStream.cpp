/*
 * A ring buffer that passes audio frames from one writer thread to one reader thread without a
 * lock. written_ and read_ count frames since the start and are not wrapped: their difference is
 * the fill level, and the remainder by capacity_ is the slot. Write alone advances written_, Read
 * and ReadFrame alone advance read_, so a second thread on either side would break it.
 */
#include "cabin/audio/AudioStream.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "cabin/Log.h"

namespace cabin {

AudioStream::AudioStream(int channels, int sampleRate, size_t capacityFrames)
    : channels_(channels), sampleRate_(sampleRate), capacity_(capacityFrames) {
  if (channels_ != 1 && channels_ != 2) {
    Log("audio: a stream cannot have " + std::to_string(channels) + " channels; using stereo");
    channels_ = 2;
  }
  // The rate is corrected before the capacity, which may be derived from it: 48000 Hz gives 12000
  // frames. The ring is sized last, from the corrected values.
  if (sampleRate_ < 8000 || sampleRate_ > 192000) {
    Log("audio: a stream cannot run at " + std::to_string(sampleRate) + " Hz; using 48000 Hz");
    sampleRate_ = 48000;
  }
  if (capacity_ == 0) {
    Log("audio: a stream needs room for at least one frame; giving it a quarter of a second");
    capacity_ = static_cast<size_t>(sampleRate_) / 4;
  }
  ring_.assign(capacity_ * static_cast<size_t>(channels_), 0.0f);
}

// Meant for the writer's thread: its own counter can be read relaxed, the reader's needs acquire.
// availableFrames mirrors this for the reader.
size_t AudioStream::freeFrames() const {
  return capacity_ - static_cast<size_t>(written_.load(std::memory_order_relaxed) -
                                         read_.load(std::memory_order_acquire));
}

size_t AudioStream::availableFrames() const {
  return static_cast<size_t>(written_.load(std::memory_order_acquire) -
                             read_.load(std::memory_order_relaxed));
}

// Takes what fits and returns that count, so the caller must keep the rest; a trailing half frame
// is not taken. With capacity 8, w = 6 and r = 3 there is room for 5: writing 4 frames puts 2 in
// slots 6 and 7 and 2 in slots 0 and 1.
size_t AudioStream::Write(std::span<const float> interleaved) {
  const uint64_t w = written_.load(std::memory_order_relaxed);
  const uint64_t r = read_.load(std::memory_order_acquire);
  const size_t room = capacity_ - static_cast<size_t>(w - r);
  const size_t frames = std::min(room, interleaved.size() / static_cast<size_t>(channels_));
  if (frames == 0) return 0;
  const size_t ch = static_cast<size_t>(channels_);
  const size_t start = static_cast<size_t>(w % capacity_);
  const size_t first = std::min(frames, capacity_ - start);
  std::memcpy(&ring_[start * ch], interleaved.data(), first * ch * sizeof(float));
  if (frames > first)
    std::memcpy(&ring_[0], interleaved.data() + first * ch, (frames - first) * ch * sizeof(float));
  // The release store comes after the copies, so a reader that sees the new count also sees the
  // samples.
  written_.store(w + frames, std::memory_order_release);
  return frames;
}

// On an empty ring, out is left untouched; the mixer fills in silence itself.
bool AudioStream::ReadFrame(float* out) {
  const uint64_t r = read_.load(std::memory_order_relaxed);
  if (written_.load(std::memory_order_acquire) == r) return false;
  const size_t slot = static_cast<size_t>(r % capacity_) * static_cast<size_t>(channels_);
  for (int c = 0; c < channels_; ++c) out[c] = ring_[slot + static_cast<size_t>(c)];
  read_.store(r + 1, std::memory_order_release);
  return true;
}

size_t AudioStream::Read(float* out, size_t frames) {
  const uint64_t r = read_.load(std::memory_order_relaxed);
  const uint64_t w = written_.load(std::memory_order_acquire);
  const size_t n = std::min(frames, static_cast<size_t>(w - r));
  if (n == 0) return 0;
  const size_t ch = static_cast<size_t>(channels_);
  const size_t start = static_cast<size_t>(r % capacity_);
  const size_t first = std::min(n, capacity_ - start);
  std::memcpy(out, &ring_[start * ch], first * ch * sizeof(float));
  if (n > first) std::memcpy(out + first * ch, &ring_[0], (n - first) * ch * sizeof(float));
  read_.store(r + n, std::memory_order_release);
  return n;
}

}  // namespace cabin
