#include "render/MipChain.h"

#include <algorithm>
#include <cstddef>

namespace cabin::mip {

namespace {
bool PowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }
}  // namespace

bool Halvable(int width, int height) { return PowerOfTwo(width) && PowerOfTwo(height); }

void Halve(std::span<const uint8_t> level, int width, int height, std::vector<uint8_t>& out) {
  const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
  out.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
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
