#pragma once
// Writes RGBA8 pixels to a PNG file (screenshots).
#include <cstdint>
#include <string>
#include <vector>

namespace cabin {

// bottomUp: row 0 of `rgba` is the bottom of the picture (as OpenGL reads it back). False (logged)
// when the size does not match the pixels or the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              bool bottomUp);

}  // namespace cabin
