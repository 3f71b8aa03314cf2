#include "scenes/DriveControlIcons.h"

#include <algorithm>
#include <cmath>

#include "cabin/render/Texture.h"
#include "scenes/IconPainter.h"

using IconPainter::Coverage;
using IconPainter::Draw;
using IconPainter::RoundedBox;

std::shared_ptr<cabin::Texture> DrawPedalIcon(bool gas) {
  const int w = gas ? 96 : 128;
  const int h = gas ? 160 : 128;
  return Draw(w, h, gas ? "gas pedal" : "brake pedal", [=](float x, float y) {
    const float body =
        Coverage(RoundedBox(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 3.0f, h * 0.5f - 3.0f, 14.0f));
    // Rubber ridges across the pad, cut out of the plate.
    const float inner = RoundedBox(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 14.0f, h * 0.5f - 14.0f, 6.0f);
    const float ridgePhase = std::fmod(y, 16.0f);
    const bool groove = inner < 0.0f && ridgePhase > 10.0f;
    return groove ? body * 0.35f : body * 0.9f;
  });
}

std::shared_ptr<cabin::Texture> DrawArrowIcon(bool pointsLeft) {
  constexpr int kSize = 128;
  return Draw(kSize, kSize, pointsLeft ? "left arrow" : "right arrow", [=](float x, float y) {
    const float cx = kSize * 0.5f, cy = kSize * 0.5f;
    const float ring = std::fabs(std::hypot(x - cx, y - cy) - 58.0f) - 4.0f;
    // Triangle pointing right, mirrored for the left arrow.
    const float u = pointsLeft ? kSize - x : x;
    const float tipX = 96.0f, baseX = 44.0f, halfBase = 30.0f;
    const float along = (u - baseX) / (tipX - baseX);
    const bool inTriangle = along >= 0.0f && along <= 1.0f && std::fabs(y - cy) <= halfBase * (1.0f - along);
    return std::max(Coverage(ring), inTriangle ? 1.0f : 0.0f) * 0.9f;
  });
}

std::shared_ptr<cabin::Texture> DrawWheelIcon() {
  constexpr int kSize = 256;
  return Draw(kSize, kSize, "steering wheel", [](float x, float y) {
    const float cx = kSize * 0.5f, cy = kSize * 0.5f;
    const float dx = x - cx, dy = y - cy;
    const float r = std::hypot(dx, dy);
    const float rim = std::fabs(r - 108.0f) - 14.0f;
    const float hub = r - 26.0f;
    // Three spokes: left, right and down (row 0 is the top, so down is +y here).
    const float spokeH = (r < 108.0f) ? std::fabs(dy) - 9.0f : 1e9f;
    const float spokeV = (dy > 0.0f && r < 108.0f) ? std::fabs(dx) - 9.0f : 1e9f;
    // A mark at the top shows how far the wheel is turned.
    const float mark = (dy < 0.0f) ? std::max(std::fabs(dx) - 7.0f, std::fabs(r - 108.0f) - 16.0f) : 1e9f;
    const float body = std::min({rim, hub, spokeH, spokeV});
    // The mark is the rim drawn fainter, so the top of the wheel reads at a glance.
    return Coverage(mark) > 0.5f ? 0.4f : Coverage(body) * 0.9f;
  });
}
