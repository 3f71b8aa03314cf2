/*
 * Saves interleaved float samples as a RIFF/WAVE file. WriteWav checks the format, builds a
 * 58-byte header in memory, then writes the samples one at a time. Put16 and Put32 lay down the
 * lowest byte first, the order the format demands whatever the host's own order. Success is
 * reported only if each write and the final close succeeded.
 */
#include "cabin/audio/Wav.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "cabin/Log.h"

namespace cabin {
namespace {

void Put32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void Put16(unsigned char* p, uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}

}  // namespace

bool WriteWav(const std::string& path, std::span<const float> interleaved, int channels, int sampleRate) {
  if (channels < 1 || sampleRate < 1) {
    Log("audio: cannot write " + path + ": bad format");
    return false;
  }
  const uint32_t dataBytes = static_cast<uint32_t>(interleaved.size() * 4);
  // A frame holds one sample per channel: 960 floats in stereo are 480 frames.
  const uint32_t frames = static_cast<uint32_t>(interleaved.size() / static_cast<size_t>(channels));
  // Float data wants the 18-byte format chunk and a fact chunk with the frame count.
  unsigned char header[58];
  std::memcpy(header, "RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes, so the header counts as 58 - 8 = 50.
  Put32(header + 4, 50 + dataBytes);
  std::memcpy(header + 8, "WAVEfmt ", 8);
  Put32(header + 16, 18);
  Put16(header + 20, 3);  // IEEE float
  Put16(header + 22, static_cast<uint16_t>(channels));
  Put32(header + 24, static_cast<uint32_t>(sampleRate));
  Put32(header + 28, static_cast<uint32_t>(sampleRate * channels * 4));
  Put16(header + 32, static_cast<uint16_t>(channels * 4));
  Put16(header + 34, 32);
  // No extension follows, but the 18-byte chunk size includes this field.
  Put16(header + 36, 0);
  std::memcpy(header + 38, "fact", 4);
  Put32(header + 42, 4);
  Put32(header + 46, frames);
  std::memcpy(header + 50, "data", 4);
  Put32(header + 54, dataBytes);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    Log("audio: cannot write " + path);
    return false;
  }
  bool ok = std::fwrite(header, 1, sizeof header, f) == sizeof header;
  for (float s : interleaved) {
    uint32_t bits;
    std::memcpy(&bits, &s, 4);
    unsigned char b[4];
    Put32(b, bits);
    ok = ok && std::fwrite(b, 1, 4, f) == 4;
  }
  // fclose stands first so that it runs even after a failed write; buffered bytes may also fail
  // only here.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) Log("audio: writing " + path + " failed");
  return ok;
}

}  // namespace cabin
