#include "render/MipChain.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace cabin::mip {

namespace {
bool PowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

uint32_t Load(const uint8_t* texel) {
  uint32_t v;
  std::memcpy(&v, texel, 4);
  return v;
}

// (a + b + 1) >> 1 in each of the four bytes at once: the halves of the sum, less the halved bits
// the two differ in, which is exact with no carry between bytes.
uint32_t AverageUp(uint32_t a, uint32_t b) { return (a | b) - (((a ^ b) >> 1) & 0x7f7f7f7fu); }

// The usual case, both sides at least 2: each texel is read once, four channels in one word.
void HalveBoth(const uint8_t* level, int width, int height, uint8_t* out) {
  const int w = width / 2, h = height / 2;
  const size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < h; ++y) {
    const uint8_t* top = level + static_cast<size_t>(2 * y) * row;
    const uint8_t* bottom = top + row;
    uint8_t* o = out + static_cast<size_t>(y) * static_cast<size_t>(w) * 4;
    for (int x = 0; x < w; ++x, top += 8, bottom += 8, o += 4) {
      const uint32_t v =
          AverageUp(AverageUp(Load(top), Load(top + 4)), AverageUp(Load(bottom), Load(bottom + 4)));
      std::memcpy(o, &v, 4);
    }
  }
}

}  // namespace

bool Halvable(int width, int height) { return PowerOfTwo(width) && PowerOfTwo(height); }

void Halve(std::span<const uint8_t> level, int width, int height, std::vector<uint8_t>& out) {
  const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
  out.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  if (width >= 2 && height >= 2) {
    HalveBoth(level.data(), width, height, out.data());
    return;
  }
  const auto texel = [&](int x, int y) {
    return &level[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  };
  for (int y = 0; y < h; ++y) {
    const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
    for (int x = 0; x < w; ++x) {
      const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
      const uint8_t *a = texel(x0, y0), *b = texel(x1, y0), *c = texel(x0, y1), *d = texel(x1, y1);
      uint8_t* o = &out[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
      for (int ch = 0; ch < 4; ++ch) {
        const int top = (a[ch] + b[ch] + 1) >> 1, bottom = (c[ch] + d[ch] + 1) >> 1;
        o[ch] = static_cast<uint8_t>((top + bottom + 1) >> 1);
      }
    }
  }
}

}  // namespace cabin::mip
