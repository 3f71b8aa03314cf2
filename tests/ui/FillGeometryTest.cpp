// How much of its rectangle a filled image covers, and where.
#include <gtest/gtest.h>

#include <cmath>

#include "ui/FillGeometry.h"

using namespace cabin;

namespace {

float Area(const LocalQuad* quads, int n) {
  float area = 0.0f;
  for (int i = 0; i < n; ++i) {
    const Vec2* c = quads[i].corners;
    for (int k = 0; k < 4; ++k) area += c[k].x * c[(k + 1) % 4].y - c[(k + 1) % 4].x * c[k].y;
  }
  return std::abs(area) * 0.5f;
}

// Sums signed areas so that a fan wound the wrong way shows up as a smaller total.
float SignedArea(const LocalQuad* quads, int n) {
  float area = 0.0f;
  for (int i = 0; i < n; ++i) {
    const Vec2* c = quads[i].corners;
    for (int k = 0; k < 4; ++k) area += c[k].x * c[(k + 1) % 4].y - c[(k + 1) % 4].x * c[k].y;
  }
  return area * 0.5f;
}

bool AllInside(const LocalQuad* quads, int n, const Rect& r, bool (*pred)(Vec2, const Rect&)) {
  for (int i = 0; i < n; ++i)
    for (const Vec2& c : quads[i].corners)
      if (!pred(c, r)) return false;
  return true;
}

}  // namespace

// The sweep is an angle (a gauge reads linearly), so the covered area is exact at multiples of 45
// degrees, where the sweep ends on an edge middle or a corner.
TEST(FillGeometryTest, RadialFillCoversItsShareWhateverTheOriginAndDirection) {
  const Rect r{-100, -50, 200, 100};  // not square: the sweep is measured as if it were
  const float full = r.width * r.height;
  for (int origin = 0; origin < 4; ++origin)
    for (bool clockwise : {true, false})
      for (float amount : {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f}) {
        LocalQuad q[kMaxFillQuads];
        const int n = BuildFill(r, {0, 0, 1, 1}, Image::Type::Filled, Image::FillMethod::Radial360, origin,
                                clockwise, amount, q);
        SCOPED_TRACE(testing::Message()
                     << "origin " << origin << " cw " << clockwise << " amount " << amount);
        ASSERT_LE(n, kMaxFillQuads);
        EXPECT_NEAR(SignedArea(q, n), amount * full, full * 1e-3f);  // every triangle counter-clockwise
      }
}

TEST(FillGeometryTest, QuarterFromTheBottomClockwiseIsTheBottomLeftQuadrant) {
  const Rect r{0, 0, 100, 100};
  LocalQuad q[kMaxFillQuads];
  const int n = BuildFill(r, {0, 0, 1, 1}, Image::Type::Filled, Image::FillMethod::Radial360,
                          Image::RadialBottom, true, 0.25f, q);
  EXPECT_NEAR(Area(q, n), 2500.0f, 0.5f);
  EXPECT_TRUE(AllInside(q, n, r, [](Vec2 p, const Rect&) { return p.x <= 50.001f && p.y <= 50.001f; }));
  // Counter-clockwise from the top: the top-left quadrant.
  const int m = BuildFill(r, {0, 0, 1, 1}, Image::Type::Filled, Image::FillMethod::Radial360,
                          Image::RadialTop, false, 0.25f, q);
  EXPECT_TRUE(AllInside(q, m, r, [](Vec2 p, const Rect&) { return p.x <= 50.001f && p.y >= 49.999f; }));
}

TEST(FillGeometryTest, LinearFillsAndTheEnds) {
  const Rect r{10, 20, 200, 100};
  LocalQuad q[kMaxFillQuads];
  struct Case {
    Image::FillMethod method;
    int origin;
    float amount;
    Vec2 min, max;
  };
  const Case cases[] = {
      {Image::FillMethod::Horizontal, Image::Left, 0.3f, {10, 20}, {70, 120}},
      {Image::FillMethod::Horizontal, Image::Right, 0.3f, {150, 20}, {210, 120}},
      {Image::FillMethod::Vertical, Image::Bottom, 0.5f, {10, 20}, {210, 70}},
      {Image::FillMethod::Vertical, Image::Top, 0.25f, {10, 95}, {210, 120}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(BuildFill(r, {0, 0, 1, 1}, Image::Type::Filled, c.method, c.origin, true, c.amount, q), 1);
    EXPECT_NEAR(q[0].corners[0].x, c.min.x, 1e-3f);
    EXPECT_NEAR(q[0].corners[0].y, c.min.y, 1e-3f);
    EXPECT_NEAR(q[0].corners[2].x, c.max.x, 1e-3f);
    EXPECT_NEAR(q[0].corners[2].y, c.max.y, 1e-3f);
  }
  // The texture is cut, not squeezed: a half fill from the left shows the left half of the picture.
  BuildFill(r, {0, 0, 1, 1}, Image::Type::Filled, Image::FillMethod::Horizontal, Image::Left, true, 0.5f, q);
  EXPECT_NEAR(q[0].uvs[1].x, 0.5f, 1e-5f);
  EXPECT_NEAR(q[0].uvs[0].y, 1.0f, 1e-5f);  // bottom of the rectangle is the last row of the picture
  EXPECT_NEAR(q[0].uvs[3].y, 0.0f, 1e-5f);

  EXPECT_EQ(BuildFill(r, {0, 0, 1, 1}, Image::Type::Filled, Image::FillMethod::Radial360, 0, true, 0.0f, q),
            0);
  EXPECT_EQ(BuildFill(r, {0, 0, 1, 1}, Image::Type::Filled, Image::FillMethod::Radial360, 0, true, NAN, q),
            0);
  EXPECT_EQ(BuildFill(r, {0, 0, 1, 1}, Image::Type::Filled, Image::FillMethod::Radial360, 0, true, 1.5f, q),
            1);
  EXPECT_EQ(BuildFill(r, {0, 0, 1, 1}, Image::Type::Simple, Image::FillMethod::Radial360, 0, true, 0.0f, q),
            1);
}

TEST(FillGeometryTest, RadialSweepEndsAtTheFilledAngle) {
  const Rect r{-1, -1, 2, 2};
  for (float amount : {0.1f, 0.3f, 0.6f, 0.9f}) {
    LocalQuad q[kMaxFillQuads];
    const int n = BuildFill(r, {0, 0, 1, 1}, Image::Type::Filled, Image::FillMethod::Radial360,
                            Image::RadialRight, false, amount, q);
    ASSERT_GT(n, 0);
    const Vec2 end = q[n - 1].corners[2];  // counter-clockwise fans end on the last triangle's far corner
    float angle = std::atan2(end.y, end.x);
    if (angle < 0) angle += 2.0f * 3.14159265f;
    EXPECT_NEAR(angle / (2.0f * 3.14159265f), amount, 1e-4f);
  }
}
