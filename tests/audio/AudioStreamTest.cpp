// The ring between a decoder thread and the mixer.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "cabin/Log.h"
#include "cabin/audio/AudioStream.h"

using namespace cabin;

namespace {

// Each value names its frame and channel: frame 7 in stereo is 7.0 then 7.5, so a lost, repeated
// or swapped sample shows. Floats hold these exactly at the sizes used here.
std::vector<float> Counting(int from, int frames, int channels) {
  std::vector<float> v;
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) v.push_back(static_cast<float>(from + i) + 0.5f * c);
  return v;
}

TEST(AudioStreamTest, WrapsAroundWithoutLosingOrder) {
  AudioStream stream(2, 48000, 5);
  std::vector<float> out(10 * 2);
  int next = 0, expected = 0;
  // Odd-sized writes and reads walk the ring's ends past its edge many times.
  for (int round = 0; round < 20; ++round) {
    // Only accepted frames advance the count. With reads of 2, 3 and 4 the fill after each write
    // goes 3, 4, 4 and back to empty, so 60 frames go in and 59 come out.
    const size_t wrote = stream.Write(Counting(next, 3, 2));
    next += static_cast<int>(wrote);
    const size_t got = stream.Read(out.data(), 2 + round % 3);
    for (size_t i = 0; i < got; ++i, ++expected) {
      ASSERT_EQ(out[2 * i], static_cast<float>(expected));
      ASSERT_EQ(out[2 * i + 1], expected + 0.5f);
    }
  }
  EXPECT_EQ(stream.framesRead(), static_cast<uint64_t>(expected));
  EXPECT_EQ(stream.framesWritten(), static_cast<uint64_t>(next));
}

TEST(AudioStreamTest, FullRingTakesOnlyWhatFitsAndEmptyRingGivesNothing) {
  AudioStream stream(1, 48000, 4);
  EXPECT_EQ(stream.Write(Counting(0, 6, 1)), 4u);
  EXPECT_EQ(stream.freeFrames(), 0u);
  EXPECT_EQ(stream.Write(Counting(6, 1, 1)), 0u);
  float f[4];
  EXPECT_EQ(stream.Read(f, 4), 4u);
  // The ring kept frames 0 to 3 of the six offered: a full ring refuses the newest rather than
  // overwriting the oldest.
  EXPECT_EQ(f[3], 3.0f);
  EXPECT_FALSE(stream.ReadFrame(f));
  EXPECT_EQ(stream.Read(f, 4), 0u);
  // A trailing half frame is not taken.
  AudioStream stereo(2, 48000, 4);
  const float three[3] = {1, 2, 3};
  EXPECT_EQ(stereo.Write(three), 1u);
  EXPECT_EQ(stereo.availableFrames(), 1u);
}

TEST(AudioStreamTest, BadFormatIsReplacedWithAUsableOne) {
  SetLogQuiet(true);
  AudioStream stream(5, 3, 0);
  SetLogQuiet(false);
  EXPECT_EQ(stream.channels(), 2);
  EXPECT_EQ(stream.sampleRate(), 48000);
  EXPECT_GT(stream.capacityFrames(), 0u);
}

TEST(AudioStreamTest, ProducerThreadAndConsumerSeeEveryFrameInOrder) {
  AudioStream stream(1, 48000, 64);
  constexpr int kTotal = 200000;
  std::thread producer([&] {
    int sent = 0;
    while (sent < kTotal) {
      // Starting again at sent rebuilds whatever a partial write refused, and the minimum makes
      // the last chunk end exactly on kTotal.
      const std::vector<float> chunk = Counting(sent, std::min(37, kTotal - sent), 1);
      sent += static_cast<int>(stream.Write(chunk));
      if (stream.freeFrames() == 0) std::this_thread::yield();
    }
  });
  int expected = 0;
  bool inOrder = true;
  float buf[29];
  while (expected < kTotal) {
    const size_t got = stream.Read(buf, 29);
    // Failures are collected, not asserted: leaving early would destroy a joinable thread, which
    // ends the process, with the producer still waiting for room.
    for (size_t i = 0; i < got; ++i, ++expected) inOrder = inOrder && buf[i] == static_cast<float>(expected);
    if (got == 0) std::this_thread::yield();
  }
  producer.join();
  EXPECT_TRUE(inOrder);
  EXPECT_EQ(stream.framesRead(), static_cast<uint64_t>(kTotal));
}

}  // namespace
