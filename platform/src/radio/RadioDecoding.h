#pragma once
// What the radio's decoders read from and write to, on the player's decoder thread: the audio bytes
// of the stream (ICY metadata already taken out), and a sink for decoded PCM that waits while the
// buffer ahead of the listener is full.
#include <cstddef>
#include <cstdint>
#include <string>

namespace cabin {

class AudioBytes {
 public:
  virtual ~AudioBytes() = default;
  // Blocks for at least one byte; 0 when the stream is over (ended, failed, stopped, or only noise).
  virtual size_t Read(uint8_t* out, size_t max) = 0;
  // Read has returned 0: nothing more will come.
  virtual bool ended() const = 0;
  // A title found inside the audio itself (Vorbis comments).
  virtual void AnnounceTitle(const std::string& title) = 0;
};

class PcmSink {
 public:
  virtual ~PcmSink() = default;
  // Interleaved float frames at the given format; false once the player is stopping.
  virtual bool Write(const float* interleaved, size_t frames, int channels, int sampleRate) = 0;
};

// Each decodes until the bytes run out or the sink refuses; false (with why) on a stream that is
// not what its content type said.
bool DecodeMp3(AudioBytes& in, PcmSink& out, std::string& why);
bool DecodeVorbis(AudioBytes& in, PcmSink& out, std::string& why);

}  // namespace cabin
