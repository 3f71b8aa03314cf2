#include "scenes/drive/SidePanelIcons.h"

#include <algorithm>
#include <cmath>

#include "scenes/IconPainter.h"

using IconPainter::Coverage;
using IconPainter::Draw;
using IconPainter::RoundedBox;
using IconPainter::Stroke;
using IconPainter::Triangle;

namespace {
constexpr int kSize = 128;
constexpr float kC = kSize * 0.5f;

// An arc of a ring round the centre: radius r, half thickness w, open towards the bottom by the
// given half gap (radians either side of straight down).
float Arc(float x, float y, float r, float w, float halfGap) {
  const float dx = x - kC, dy = y - kC;
  const float angleFromDown = std::fabs(std::atan2(dx, dy));  // 0 straight down (row 0 is the top)
  if (angleFromDown >= halfGap) return std::fabs(std::hypot(dx, dy) - r) - w;
  // Past the opening: distance to the nearer end cap.
  const float ex = kC + r * std::sin(halfGap), ey = kC + r * std::cos(halfGap);
  return std::min(std::hypot(x - ex, y - ey), std::hypot(x - (2.0f * kC - ex), y - ey)) - w;
}
}  // namespace

std::shared_ptr<cabin::Texture> DrawCruiseIcon() {
  return Draw(kSize, kSize, "cruise control", [](float x, float y) {
    const float dial = Arc(x, y, 46.0f, 6.0f, 0.75f);
    // The needle stands at about two o'clock, the speed being held.
    const float needle = Stroke(x, y, kC, kC, kC + 30.0f, kC - 24.0f, 5.0f);
    const float hub = std::hypot(x - kC, y - kC) - 10.0f;
    // The bar under the dial: the speed is held.
    const float bar = RoundedBox(x, y, kC, kC + 44.0f, 26.0f, 6.0f, 5.0f);
    return Coverage(std::min({dial, needle, hub, bar})) * 0.95f;
  });
}

std::shared_ptr<cabin::Texture> DrawSeatIcon() {
  return Draw(kSize, kSize, "seat", [](float x, float y) {
    // Seen from the side, facing right: a leaning backrest, the cushion and the headrest.
    const float back = Stroke(x, y, 40.0f, 92.0f, 30.0f, 36.0f, 11.0f);
    const float cushion = RoundedBox(x, y, 66.0f, 96.0f, 34.0f, 10.0f, 9.0f);
    const float head = RoundedBox(x, y, 28.0f, 20.0f, 12.0f, 9.0f, 7.0f);
    const float rail = RoundedBox(x, y, 66.0f, 116.0f, 40.0f, 3.0f, 3.0f);
    return Coverage(std::min({back, cushion, head, rail})) * 0.95f;
  });
}

std::shared_ptr<cabin::Texture> DrawRadioIcon() {
  return Draw(kSize, kSize, "radio", [](float x, float y) {
    const float dx = x - kC, dy = y - 52.0f;
    const float r = std::hypot(dx, dy);
    // Waves to both sides of the mast top: arcs within 40 degrees of the horizontal.
    const bool beside = std::fabs(std::atan2(dy, std::fabs(dx))) < 0.7f;
    const float waves = beside ? std::min(std::fabs(r - 24.0f), std::fabs(r - 42.0f)) - 4.5f : 1e9f;
    const float top = r - 9.0f;
    const float mast = Triangle(x, y, kC, 56.0f, kC - 20.0f, 118.0f, kC + 20.0f, 118.0f);
    const float cut = Triangle(x, y, kC, 78.0f, kC - 9.0f, 118.0f, kC + 9.0f, 118.0f);
    return Coverage(std::min({waves, top, std::max(mast, -cut)})) * 0.95f;
  });
}

std::shared_ptr<cabin::Texture> DrawToggleArrowIcon() {
  return Draw(kSize, kSize, "panel toggle", [](float x, float y) {
    const float upper = Stroke(x, y, 48.0f, 30.0f, 82.0f, kC, 9.0f);
    const float lower = Stroke(x, y, 82.0f, kC, 48.0f, 98.0f, 9.0f);
    return Coverage(std::min(upper, lower)) * 0.95f;
  });
}

std::shared_ptr<cabin::Texture> DrawStationIcon(bool next) {
  return Draw(kSize, kSize, next ? "next station" : "previous station", [next](float x, float y) {
    const float u = next ? x : kSize - x;
    const float first = Triangle(u, y, 28.0f, 34.0f, 28.0f, 94.0f, 66.0f, kC);
    const float second = Triangle(u, y, 62.0f, 34.0f, 62.0f, 94.0f, 100.0f, kC);
    const float bar = RoundedBox(u, y, 104.0f, kC, 5.0f, 30.0f, 3.0f);
    return Coverage(std::min({first, second, bar})) * 0.95f;
  });
}

std::shared_ptr<cabin::Texture> DrawSeatArrowIcon() {
  return Draw(kSize, kSize, "seat arrow", [](float x, float y) {
    const float ring = std::fabs(std::hypot(x - kC, y - kC) - 56.0f) - 4.0f;
    const float head = Triangle(x, y, kC, 26.0f, kC - 34.0f, 76.0f, kC + 34.0f, 76.0f);
    const float shaft = RoundedBox(x, y, kC, 86.0f, 11.0f, 18.0f, 3.0f);
    return std::max(Coverage(ring), Coverage(std::min(head, shaft))) * 0.95f;
  });
}
