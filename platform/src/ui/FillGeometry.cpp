#include "ui/FillGeometry.h"

#include <algorithm>
#include <cmath>

namespace cabin {

namespace {

constexpr float kPi = 3.14159265358979f;

LocalQuad QuadOf(const Rect& rect, const Vec4& uvRect, Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  LocalQuad q;
  q.corners[0] = a, q.corners[1] = b, q.corners[2] = c, q.corners[3] = d;
  for (int i = 0; i < 4; ++i) q.uvs[i] = UvAt(rect, uvRect, q.corners[i]);
  return q;
}

LocalQuad Box(const Rect& rect, const Vec4& uvRect, float x0, float y0, float x1, float y1) {
  return QuadOf(rect, uvRect, {x0, y0}, {x1, y0}, {x1, y1}, {x0, y1});
}

// Where the ray from the centre of the unit square [-1, 1]^2 at this angle leaves it.
Vec2 SquareEdge(float angle) {
  const Vec2 d(std::cos(angle), std::sin(angle));
  return d / std::max(std::abs(d.x), std::abs(d.y));
}

}  // namespace

Vec2 UvAt(const Rect& rect, const Vec4& uvRect, Vec2 local) {
  const float fx = rect.width != 0.0f ? (local.x - rect.x) / rect.width : 0.0f;
  const float fy = rect.height != 0.0f ? (local.y - rect.y) / rect.height : 0.0f;
  return {uvRect.x + uvRect.z * fx, uvRect.y + uvRect.w * (1.0f - fy)};
}

int BuildFill(const Rect& rect, const Vec4& uvRect, Image::Type type, Image::FillMethod method, int origin,
              bool clockwise, float amount, LocalQuad out[kMaxFillQuads]) {
  const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
  if (type == Image::Type::Simple || amount >= 1.0f) {
    out[0] = Box(rect, uvRect, x0, y0, x1, y1);
    return 1;
  }
  if (!(amount > 0.0f)) return 0;  // also catches NaN
  switch (method) {
    case Image::FillMethod::Horizontal: {
      const float w = rect.width * amount;
      out[0] = origin == Image::Right ? Box(rect, uvRect, x1 - w, y0, x1, y1)
                                      : Box(rect, uvRect, x0, y0, x0 + w, y1);
      return 1;
    }
    case Image::FillMethod::Vertical: {
      const float h = rect.height * amount;
      out[0] = origin == Image::Top ? Box(rect, uvRect, x0, y1 - h, x1, y1)
                                    : Box(rect, uvRect, x0, y0, x1, y0 + h);
      return 1;
    }
    case Image::FillMethod::Radial360:
      break;
  }
  // The sweep is measured in the rectangle squashed to a square, so a quarter fill is always one
  // quadrant whatever the aspect. Origins: bottom, right, top, left.
  static constexpr float kStart[4] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};
  const float start = kStart[std::clamp(origin, 0, 3)];
  const float sign = clockwise ? -1.0f : 1.0f;
  const float sweep = amount * 2.0f * kPi;
  const Vec2 centre = rect.center();
  const Vec2 half = rect.size() * 0.5f;
  auto toLocal = [&](Vec2 unit) { return centre + unit * half; };

  // Fan points: the start edge, each square corner passed, the end edge.
  Vec2 points[kMaxFillQuads + 1];
  int count = 0;
  points[count++] = SquareEdge(start);
  // Corners lie at odd multiples of 45 degrees; walk them in sweep order.
  const float quarter = 0.5f * kPi;
  float k = std::floor((sign * (start - 0.25f * kPi)) / quarter) + 1.0f;  // next corner index along the sweep
  for (;; k += 1.0f) {
    const float cornerOffset = k * quarter - sign * (start - 0.25f * kPi);  // distance along the sweep
    if (cornerOffset >= sweep - 1e-6f || count >= kMaxFillQuads) break;
    if (cornerOffset <= 1e-6f) continue;
    points[count++] = SquareEdge(start + sign * cornerOffset);
  }
  points[count++] = SquareEdge(start + sign * sweep);

  int quads = 0;
  for (int i = 0; i + 1 < count; ++i) {
    const Vec2 a = toLocal(points[i]), b = toLocal(points[i + 1]);
    // Keep each triangle counter-clockwise on screen.
    out[quads++] = clockwise ? QuadOf(rect, uvRect, centre, b, a, a) : QuadOf(rect, uvRect, centre, a, b, b);
  }
  return quads;
}

}  // namespace cabin
