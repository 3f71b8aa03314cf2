/*
 * Draws the garage's icons in code. A picture is a function from a point in the unit square to a
 * colour, built from a few point-in-shape tests, and Paint samples that function into a square
 * texture. Points outside a shape return zero alpha, so the icons have transparent surroundings.
 * Draw paints the whole set and returns it.
 */
#include "scenes/menu/GarageTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "cabin/Math.h"
#include "cabin/render/Texture.h"

using cabin::Vec2;
using cabin::Vec4;

namespace {

constexpr int kSize = 128;

cabin::Vec3 Vec3Of(const Vec4& v) { return {v.x, v.y, v.z}; }

// Paints a picture from a coverage function over 0..1 coordinates (y up), four samples a pixel so
// the edges are smooth.
std::shared_ptr<cabin::Texture> Paint(const char* name, const std::function<Vec4(Vec2)>& colourAt) {
  auto t = cabin::Texture::Create(kSize, kSize, name);
  t->repeat = false;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      Vec4 sum(0.0f);
      for (int s = 0; s < 4; ++s) {
        // The samples sit a quarter and three quarters of the way across the pixel on both axes: s
        // = 2 gives x + 0.25 and y + 0.75. Subtracting from 1 turns the rows over, so row 0
        // samples the top of the shape, where p.y is near 1.
        const Vec2 p((static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(s % 2)) / kSize,
                     1.0f - (static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(s / 2)) / kSize);
        const Vec4 c = colourAt(p);
        // Colour is weighted by alpha before summing, so the black of empty samples can't darken
        // the edges. Two white and two empty samples average to 0.5 in all four channels, and
        // dividing by the alpha below gives back pure white at half coverage.
        sum += Vec4(Vec3Of(c) * c.w, c.w);
      }
      sum *= 0.25f;
      const float a = sum.w;
      // A pixel with no coverage has no colour to recover, and the test avoids dividing by zero.
      const Vec4 c = a > 0.0f ? Vec4(Vec3Of(sum) / a, a) : Vec4(0.0f);
      auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
      t->SetPixel(x, y, byte(c.x), byte(c.y), byte(c.z), byte(c.w));
    }
  return t;
}

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // The three cross products tell on which side of each edge p lies. Equal signs mean inside, so
  // the corners may be given in either winding, and a point on the border counts as inside.
  const float d1 = Cross(b - a, p - a), d2 = Cross(c - b, p - b), d3 = Cross(a - c, p - c);
  return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

bool InCircle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) <= r; }

bool InBox(Vec2 p, Vec2 lo, Vec2 hi) { return p.x >= lo.x && p.y >= lo.y && p.x <= hi.x && p.y <= hi.y; }

const Vec4 kWhite(1.0f), kNone(0.0f);

}  // namespace

GarageTextures GarageTextures::Draw() {
  GarageTextures t;
  t.play = Paint("play", [](Vec2 p) {
    return InTriangle(p, {0.3f, 0.2f}, {0.3f, 0.8f}, {0.82f, 0.5f}) ? kWhite : kNone;
  });
  t.unlock = Paint("padlock", [](Vec2 p) {
    const float ring = glm::length(p - Vec2(0.5f, 0.58f));
    // The shackle is the upper half of a ring centred on the body's top edge.
    if (p.y > 0.58f && ring < 0.22f && ring > 0.14f) return kWhite;
    if (InBox(p, {0.22f, 0.12f}, {0.78f, 0.58f})) return InCircle(p, {0.5f, 0.38f}, 0.06f) ? kNone : kWhite;
    return kNone;
  });
  t.coin = Paint("coin", [](Vec2 p) {
    const float d = glm::length(p - Vec2(0.5f));
    if (d > 0.46f) return kNone;
    if (d > 0.36f || (InBox(p, {0.44f, 0.26f}, {0.56f, 0.74f}))) return Vec4(0.98f, 0.78f, 0.18f, 1.0f);
    return Vec4(0.9f, 0.62f, 0.1f, 1.0f);
  });
  t.diamond = Paint("diamond", [](Vec2 p) {
    if (InTriangle(p, {0.1f, 0.62f}, {0.9f, 0.62f}, {0.5f, 0.08f})) return Vec4(0.35f, 0.85f, 1.0f, 1.0f);
    if (InBox(p, {0.25f, 0.62f}, {0.75f, 0.86f}) && std::abs(p.x - 0.5f) < 0.25f + (0.86f - p.y) * 0.6f)
      return Vec4(0.7f, 0.95f, 1.0f, 1.0f);
    return kNone;
  });
  t.hazard = Paint("hazard", [](Vec2 p) {
    const bool outer = InTriangle(p, {0.08f, 0.12f}, {0.92f, 0.12f}, {0.5f, 0.9f});
    // The smaller triangle is cut out, leaving a frame.
    const bool inner = InTriangle(p, {0.26f, 0.23f}, {0.74f, 0.23f}, {0.5f, 0.68f});
    return outer && !inner ? Vec4(1.0f, 0.25f, 0.2f, 1.0f) : kNone;
  });
  t.headlight = Paint("headlight", [](Vec2 p) {
    if (InCircle(p, {0.36f, 0.5f}, 0.26f) && p.x < 0.5f) return kWhite;
    for (float y : {0.3f, 0.5f, 0.7f})
      if (InBox(p, {0.58f, y - 0.04f}, {0.92f, y + 0.04f})) return kWhite;
    return kNone;
  });
  t.sunroof = Paint("sunroof", [](Vec2 p) {
    if (InBox(p, {0.14f, 0.2f}, {0.86f, 0.8f}) && !InBox(p, {0.24f, 0.3f}, {0.76f, 0.7f})) return kWhite;
    if (InBox(p, {0.3f, 0.36f}, {0.7f, 0.52f})) return Vec4(0.6f, 0.85f, 1.0f, 1.0f);
    return kNone;
  });
  t.arrowLeft = Paint("arrow left", [](Vec2 p) {
    return InTriangle(p, {0.7f, 0.12f}, {0.7f, 0.88f}, {0.22f, 0.5f}) ? kWhite : kNone;
  });
  t.arrowRight = Paint("arrow right", [](Vec2 p) {
    return InTriangle(p, {0.3f, 0.12f}, {0.3f, 0.88f}, {0.78f, 0.5f}) ? kWhite : kNone;
  });
  t.ring = Paint("ring", [](Vec2 p) {
    const float d = glm::length(p - Vec2(0.5f));
    return d < 0.48f && d > 0.4f ? kWhite : kNone;
  });
  return t;
}
