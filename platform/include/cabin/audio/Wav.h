#pragma once
// 32-bit float WAV files, for tools that record what the mixer produced.
#include <span>
#include <string>

namespace cabin {

// Writes interleaved samples; false (logged) when the file cannot be written.
bool WriteWav(const std::string& path, std::span<const float> interleaved, int channels, int sampleRate);

}  // namespace cabin
