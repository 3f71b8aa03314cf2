#include "scenes/drive/HudPictures.h"

#include <algorithm>
#include <cmath>

#include "cabin/render/Texture.h"

namespace {

// Coverage of a pixel by a shape given as a signed distance (negative inside), smoothed over about a
// pixel so edges stay clean when the picture is scaled.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

template <typename Shape>
std::shared_ptr<cabin::Texture> Draw(int size, const char* name, Shape alpha) {
  auto t = cabin::Texture::Create(size, size, name);
  t->repeat = false;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float a = std::clamp(alpha(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
      t->SetPixel(x, y, 255, 255, 255, static_cast<uint8_t>(std::lround(a * 255.0f)));
    }
  return t;
}

// Distance to a convex polygon given clockwise or counter-clockwise (negative inside).
template <size_t N>
float Polygon(float px, float py, const float (&xs)[N], const float (&ys)[N]) {
  float inside = -1e9f;
  float edge = 1e9f;
  for (size_t i = 0; i < N; ++i) {
    const size_t j = (i + 1) % N;
    const float ex = xs[j] - xs[i], ey = ys[j] - ys[i];
    const float len = std::hypot(ex, ey);
    const float nx = ey / len, ny = -ex / len;
    inside = std::max(inside, (px - xs[i]) * nx + (py - ys[i]) * ny);
    const float t = std::clamp(((px - xs[i]) * ex + (py - ys[i]) * ey) / (len * len), 0.0f, 1.0f);
    edge = std::min(edge, std::hypot(px - xs[i] - t * ex, py - ys[i] - t * ey));
  }
  return inside > 0.0f ? edge : std::max(inside, -edge);
}

}  // namespace

std::shared_ptr<cabin::Texture> DrawRingPicture() {
  constexpr int kSize = 256;
  return Draw(kSize, "offer ring", [](float x, float y) {
    const float r = std::hypot(x - kSize * 0.5f, y - kSize * 0.5f);
    return Coverage(std::fabs(r - 114.0f) - 11.0f);
  });
}

std::shared_ptr<cabin::Texture> DrawDiamondPicture() {
  constexpr int kSize = 128;
  // Outline: the table on top, the girdle, the point below (y grows downwards in the picture).
  static const float xs[] = {40, 88, 118, 64, 10};
  static const float ys[] = {18, 18, 48, 116, 48};
  return Draw(kSize, "diamond", [](float x, float y) {
    const float body = Coverage(Polygon(x, y, xs, ys));
    // Facet lines, a little darker: the girdle and the lines from the table down to the point.
    const float girdle = std::fabs(y - 48.0f);
    const float left = std::fabs((x - 40.0f) * (116.0f - 18.0f) - (y - 18.0f) * (64.0f - 40.0f)) / 100.9f;
    const float right = std::fabs((x - 88.0f) * (116.0f - 18.0f) - (y - 18.0f) * (64.0f - 88.0f)) / 100.9f;
    const float line = std::min({girdle, y > 48.0f ? std::min(left, right) : 99.0f});
    return body * (line < 1.6f ? 0.55f : 1.0f);
  });
}

std::shared_ptr<cabin::Texture> DrawDiscPicture() {
  constexpr int kSize = 256;
  return Draw(kSize, "disc", [](float x, float y) {
    const float r = std::hypot(x - kSize * 0.5f, y - kSize * 0.5f);
    const float disc = Coverage(r - 124.0f);
    const float rim = std::fabs(r - 116.0f) < 4.0f ? 1.0f : 0.82f;
    return disc * rim;
  });
}
