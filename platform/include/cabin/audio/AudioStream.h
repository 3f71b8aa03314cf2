#pragma once
// A stream of float PCM that a producer thread (a decoder) writes while the mixer reads it: a
// lock-free single-producer, single-consumer ring. An AudioSource whose `stream` is set plays it;
// when the ring runs dry the source plays silence and picks up again as soon as samples arrive.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace cabin {

class AudioStream {
 public:
  // channels 1 or 2, sampleRate 8 kHz .. 192 kHz, capacity in frames (at least 1); other values are
  // logged and replaced by stereo, 48 kHz and a quarter of a second.
  AudioStream(int channels, int sampleRate, size_t capacityFrames);
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  size_t capacityFrames() const { return capacity_; }

  // Producer side; one thread at a time. Copies as many whole frames of interleaved samples as fit
  // and returns how many frames it took (a trailing half frame is ignored).
  size_t Write(std::span<const float> interleaved);
  size_t freeFrames() const;

  // Consumer side (the mixer). Reads one frame into out[channels()]; false when the ring is empty.
  bool ReadFrame(float* out);
  // Reads up to frames frames into out; returns how many were there.
  size_t Read(float* out, size_t frames);
  size_t availableFrames() const;
  // Counts frames the mixer wanted but found missing (it played silence instead).
  void NoteUnderrun(uint64_t frames) { underrunFrames_.fetch_add(frames, std::memory_order_relaxed); }

  // Totals since creation, readable from any thread: a player knows audio is heard while framesRead
  // grows.
  uint64_t framesWritten() const { return written_.load(std::memory_order_acquire); }
  uint64_t framesRead() const { return read_.load(std::memory_order_acquire); }
  uint64_t underrunFrames() const { return underrunFrames_.load(std::memory_order_relaxed); }

 private:
  int channels_ = 2;
  int sampleRate_ = 48000;
  size_t capacity_ = 0;
  std::vector<float> ring_;
  // Monotonic frame counters: the slot of frame n is n % capacity, so full and empty never look alike.
  alignas(64) std::atomic<uint64_t> written_{0};
  alignas(64) std::atomic<uint64_t> read_{0};
  std::atomic<uint64_t> underrunFrames_{0};
};

}  // namespace cabin
