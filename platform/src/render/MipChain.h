#pragma once
// The smaller levels of a bilinear RGBA8 picture whose sides are powers of two, made on the CPU.
//
// Each texel of the next level is its 2x2 block halved across each row, rounding up, and those two
// halved down, rounding up again: exactly what the software rasteriser's own mipmap making gives (its
// filtered blit blends halfway at 8 bits). So a picture looks the same whichever made its levels, and
// uploading them spares the rasteriser that blit and the code it generates for it on every launch
// (its shader cache does not keep it), which used to fall in the first frame.
#include <cstdint>
#include <span>
#include <vector>

namespace cabin::mip {

// Whether both sides are powers of two (every level then halves exactly, or stays at 1).
bool Halvable(int width, int height);

// The level below one of width x height (tightly packed RGBA8, row 0 first) into `out`, sized
// max(width / 2, 1) x max(height / 2, 1). A side of 1 stays 1: its one texel stands for both.
void Halve(std::span<const uint8_t> level, int width, int height, std::vector<uint8_t>& out);

}  // namespace cabin::mip
