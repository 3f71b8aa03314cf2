#pragma once
// How the game draws its white control icons at build time: shapes given as signed distances
// (negative inside, in pixels), turned into smooth coverage and painted white on transparent, so
// the controls can tint them (white off, green on, grey disabled).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "cabin/render/Texture.h"

namespace IconPainter {

// Coverage of a pixel by a shape at this signed distance, smoothed over a pixel so the edges do not
// stair-step when the icon is scaled.
inline float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// A width x height picture whose alpha at each pixel centre is alpha(x, y) (row 0 is the top).
template <typename Shape>
std::shared_ptr<cabin::Texture> Draw(int width, int height, const char* name, Shape alpha) {
  auto t = cabin::Texture::Create(width, height, name);
  t->repeat = false;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float a = std::clamp(alpha(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
      t->SetPixel(x, y, 255, 255, 255, static_cast<uint8_t>(std::lround(a * 255.0f)));
    }
  return t;
}

// A box centred on (cx, cy) with half extents hx, hy and corners rounded by r.
inline float RoundedBox(float px, float py, float cx, float cy, float hx, float hy, float r) {
  const float qx = std::fabs(px - cx) - (hx - r);
  const float qy = std::fabs(py - cy) - (hy - r);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// A stroke of half width w from (ax, ay) to (bx, by), with round ends.
inline float Stroke(float px, float py, float ax, float ay, float bx, float by, float w) {
  const float dx = bx - ax, dy = by - ay;
  const float len2 = dx * dx + dy * dy;
  const float t = len2 > 0.0f ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0f, 1.0f) : 0.0f;
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy)) - w;
}

// A filled triangle (any winding).
inline float Triangle(float px, float py, float ax, float ay, float bx, float by, float cx, float cy) {
  const float e0 = Stroke(px, py, ax, ay, bx, by, 0.0f);
  const float e1 = Stroke(px, py, bx, by, cx, cy, 0.0f);
  const float e2 = Stroke(px, py, cx, cy, ax, ay, 0.0f);
  const float edge = std::min({e0, e1, e2});
  const auto side = [&](float x0, float y0, float x1, float y1) {
    return (x1 - x0) * (py - y0) - (y1 - y0) * (px - x0);
  };
  const float s0 = side(ax, ay, bx, by), s1 = side(bx, by, cx, cy), s2 = side(cx, cy, ax, ay);
  const bool inside = (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
  return inside ? -edge : edge;
}

}  // namespace IconPainter
