// What of the interface is left out or folded: every case is checked against blending the list as
// it stands, pixel by pixel at a few points, so a fold that changes what the player sees fails.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cabin/render/Texture.h"
#include "cabin/ui/UiDrawList.h"
#include "render/UiOverdraw.h"
#include "render/gl/GlUiPass.h"

using namespace cabin;

namespace {

constexpr int kW = 200, kH = 100;

UiQuad Rect(float x0, float y0, float x1, float y1, Vec4 color, const Texture* texture = nullptr,
            int clip = -1) {
  UiQuad q;
  q.corners[0] = {x0, y0};
  q.corners[1] = {x1, y0};
  q.corners[2] = {x1, y1};
  q.corners[3] = {x0, y1};
  q.color = color;
  q.texture = texture;
  q.clip = clip;
  return q;
}

bool Inside(const UiDrawList& list, const UiQuad& q, Vec2 p) {
  if (p.x < q.corners[0].x || p.x > q.corners[1].x || p.y < q.corners[0].y || p.y > q.corners[2].y)
    return false;
  if (q.clip < 0) return true;
  const Vec4& c = list.clips[static_cast<size_t>(q.clip)];
  return p.x >= c.x && p.x <= c.z && p.y >= c.y && p.y <= c.w;
}

// Every texture in these lists shows one texel colour everywhere.
const Vec3 kTexel(0.9f, 0.6f, 0.3f);

Vec3 Blend(Vec3 under, Vec3 rgb, float a, const Texture* texture) {
  const Vec3 src = texture ? rgb * kTexel : rgb;
  return under * (1.0f - a) + src * a;
}

// The picture at p as the list stands, over a scene pixel `scene`.
Vec3 AsListed(const UiDrawList& list, Vec2 p, Vec3 scene) {
  for (const UiQuad& q : list.quads)
    if (Inside(list, q, p)) scene = Blend(scene, Vec3(q.color), q.color.w, q.texture);
  return scene;
}

// The picture at p as drawn with the fold: the tinted scene, then the quads left, in their colours.
Vec3 AsFolded(const UiDrawList& list, const UiOverdraw& o, Vec2 p, Vec3 scene) {
  scene = scene * o.sceneScale() + o.sceneOffset();
  for (size_t i = 0; i < list.quads.size(); ++i)
    if (o.drawn(i) && Inside(list, list.quads[i], p))
      scene = Blend(scene, Vec3(o.color(i)), o.color(i).w, list.quads[i].texture);
  return scene;
}

// A list on the test's screen holding these quads and clips.
UiDrawList ListOf(std::vector<UiQuad> quads, std::vector<Vec4> clips = {}) {
  UiDrawList list;
  list.screenWidth = kW;
  list.screenHeight = kH;
  list.quads = std::move(quads);
  list.clips = std::move(clips);
  return list;
}

struct Case {
  std::string name;
  std::vector<UiQuad> quads;
  std::vector<Vec4> clips;
  int folded;  // veils folded away
  int hidden;  // quads left out beneath opaque ones
};

}  // namespace

TEST(UiOverdrawTest, WhatIsLeftOutOrFoldedLooksAsTheListStands) {
  const auto texture = Texture::Create(4, 4, "icon");
  const Texture* tex = texture.get();
  const Vec4 black(0, 0, 0, 0.6f), blue(0.1f, 0.2f, 0.8f, 0.5f);
  const std::vector<Case> cases = {
      {"plain HUD, nothing to fold",
       {Rect(10, 10, 50, 30, {1, 0, 0, 0.8f}), Rect(20, 5, 60, 40, {1, 1, 1, 1}, tex)},
       {},
       0,
       0},
      {"black veils over text and panels fold into the scene",
       {Rect(10, 10, 50, 30, {1, 0, 0, 1}), Rect(0, 0, kW, kH, black),
        Rect(20, 20, 80, 60, {0.5f, 0.5f, 0.5f, 0.9f}), Rect(25, 25, 30, 30, {1, 1, 1, 1}, tex),
        Rect(-5, -5, kW + 5, kH + 5, {0, 0, 0, 0.7f}), Rect(100, 40, 120, 50, {0, 1, 0, 1})},
       {},
       2,
       0},
      {"a coloured veil over plain quads folds",
       {Rect(10, 10, 50, 30, {1, 0, 0, 0.5f}), Rect(0, 0, kW, kH, blue), Rect(60, 10, 90, 30, {1, 1, 0, 1})},
       {},
       1,
       0},
      {"a coloured veil over a textured quad stays as it is",
       {Rect(10, 10, 50, 30, {1, 1, 1, 1}, tex), Rect(0, 0, kW, kH, blue)},
       {},
       0,
       0},
      {"an opaque panel hides what lies wholly beneath it, not what sticks out",
       {Rect(30, 30, 40, 40, {1, 0, 0, 0.5f}), Rect(50, 50, 120, 95, {0, 1, 0, 1}, tex),
        Rect(20, 20, 100, 90, {0.2f, 0.2f, 0.3f, 1})},
       {},
       0,
       1},
      {"a half-transparent or textured panel hides nothing",
       {Rect(30, 30, 40, 40, {1, 0, 0, 1}), Rect(20, 20, 100, 90, {0.2f, 0.2f, 0.3f, 0.9f}),
        Rect(25, 25, 45, 45, {1, 1, 1, 1}, tex)},
       {},
       0,
       0},
      {"a clipped opaque panel hides only what lies inside its clip",
       {Rect(30, 30, 40, 40, {1, 0, 0, 1}), Rect(60, 30, 70, 40, {0, 0, 1, 1}),
        Rect(20, 20, 100, 90, {0.2f, 0.2f, 0.3f, 1}, nullptr, 0)},
       {{0, 0, 50, kH}},
       0,
       1},
      {"an opaque veil hides everything beneath and paints the scene",
       {Rect(10, 10, 50, 30, {1, 1, 1, 1}, tex), Rect(0, 0, kW, kH, {0.1f, 0.1f, 0.1f, 1}),
        Rect(60, 10, 90, 30, {1, 1, 0, 0.5f})},
       {},
       1,
       1},
  };
  const Vec2 points[] = {{15, 15},  {27, 27},  {35, 35},  {65, 35}, {70, 55},
                         {110, 45}, {110, 92}, {150, 80}, {1, 1}};
  const Vec3 scenes[] = {{0.3f, 0.6f, 0.9f}, {1, 1, 1}, {0, 0, 0}};
  UiOverdraw overdraw;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UiDrawList list = ListOf(c.quads, c.clips);
    overdraw.Build(list);
    EXPECT_EQ(overdraw.folded(), c.folded);
    EXPECT_EQ(overdraw.hidden(), c.hidden);
    for (const Vec2& p : points)
      for (const Vec3& scene : scenes) {
        const Vec3 want = AsListed(list, p, scene), got = AsFolded(list, overdraw, p, scene);
        EXPECT_NEAR(got.x, want.x, 1e-4f) << "at " << p.x << "," << p.y;
        EXPECT_NEAR(got.y, want.y, 1e-4f) << "at " << p.x << "," << p.y;
        EXPECT_NEAR(got.z, want.z, 1e-4f) << "at " << p.x << "," << p.y;
      }
  }
}

TEST(UiOverdrawTest, OnlyAVeilThatCoversTheWholeScreenFolds) {
  UiDrawList list;
  list.screenWidth = kW;
  list.screenHeight = kH;
  list.clips = {{0, 0, kW, kH}};
  const Vec4 veil(0, 0, 0, 0.5f);
  const auto texture = Texture::Create(4, 4, "picture");
  struct NotVeil {
    const char* name;
    UiQuad quad;
    int quadsDrawn;  // with no stretch to take a tint (level 3)
  };
  const std::vector<NotVeil> notVeils = {
      {"one pixel short", Rect(1, 0, kW, kH, veil), 1},
      {"clipped", Rect(0, 0, kW, kH, veil, nullptr, 0), 1},
      {"textured", Rect(0, 0, kW, kH, veil, texture.get()), 1},
      {"faded out", Rect(0, 0, kW, kH, {0, 0, 0, 0}), 0},
      // A fade from black that takes a share of what is left each frame ends here, never at 0: no
      // tint may stay on the picture, nor a quad over the whole window at level 3, for nothing.
      {"fainter than eight bits show", Rect(0, 0, kW, kH, {0, 0, 0, 0.49f / 255.0f}), 0},
  };
  UiOverdraw overdraw;
  for (const NotVeil& c : notVeils) {
    list.quads = {c.quad};
    overdraw.Build(list);
    EXPECT_EQ(overdraw.folded(), 0) << c.name;
    EXPECT_FALSE(overdraw.tintsScene()) << c.name;
    EXPECT_EQ(GlUiPass::QuadsDrawn(list, overdraw, false), c.quadsDrawn) << c.name;
  }
  list.quads = {Rect(0, 0, kW, kH, {0, 0, 0, 0.51f / 255.0f})};  // the faintest veil that shows
  overdraw.Build(list);
  EXPECT_EQ(overdraw.folded(), 1);
  EXPECT_EQ(GlUiPass::QuadsDrawn(list, overdraw, false), 1);
  UiQuad turned = Rect(0, 0, kW, kH, veil);
  std::swap(turned.corners[1], turned.corners[3]);  // not laid out as an upright rectangle
  list.quads = {turned};
  overdraw.Build(list);
  EXPECT_EQ(overdraw.folded(), 0);
  list.quads = {Rect(-10, -10, kW + 10, kH + 10, veil)};
  overdraw.Build(list);
  EXPECT_EQ(overdraw.folded(), 1);
  EXPECT_FALSE(overdraw.drawn(0));
}

// Cutting a rectangle around a hole must leave every pixel of it outside the hole drawn exactly
// once (a gap shows stale pixels, an overlap blends a translucent fill twice) and none inside.
TEST(UiOverdrawTest, CutAroundCoversWhatTheHoleLeavesOnceAndNothingElse) {
  const Vec4 rect(10, 20, 50, 60);
  const std::vector<std::pair<const char*, Vec4>> holes = {
      {"inside", {20, 30, 40, 50}},        {"over the left edge", {0, 30, 30, 50}},
      {"over a corner", {40, 50, 70, 80}}, {"across the middle", {0, 35, 80, 45}},
      {"over all of it", {0, 0, 80, 80}},  {"missing it", {60, 20, 70, 60}},
      {"empty", {30, 40, 30, 40}},
  };
  for (const auto& [name, hole] : holes) {
    SCOPED_TRACE(name);
    Vec4 pieces[4];
    const int n = CutAround(rect, hole, pieces);
    ASSERT_LE(n, 4);
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 80; ++x) {
        const Vec2 centre(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        const auto in = [&](const Vec4& r) {
          return centre.x > r.x && centre.x < r.z && centre.y > r.y && centre.y < r.w;
        };
        int covered = 0;
        for (int i = 0; i < n; ++i) covered += in(pieces[i]) ? 1 : 0;
        const int want = in(rect) && !in(hole) ? 1 : 0;
        ASSERT_EQ(covered, want) << "pixel " << x << "," << y;
      }
  }
}

// The hole is the biggest opaque plain panel that is drawn, shrunk to the whole pixels it covers.
TEST(UiOverdrawTest, TheHoleIsTheLargestOpaquePanelStillDrawn) {
  const auto texture = Texture::Create(4, 4, "icon");
  struct HoleCase {
    const char* name;
    std::vector<UiQuad> quads;
    std::vector<Vec4> clips;
    int hole;  // the quad that makes it, or -1
    Vec4 at;   // its whole pixels at a scale of 1
  };
  const std::vector<HoleCase> cases = {
      {"the larger of two panels",
       {Rect(10, 10, 40, 40, {1, 0, 0, 1}), Rect(50, 10, 190, 90, {0, 1, 0, 1}),
        Rect(0, 0, 5, 5, {0, 0, 1, 1})},
       {},
       1,
       {50, 10, 190, 90}},
      {"a panel hidden beneath another is no hole",
       {Rect(20, 20, 180, 80, {1, 0, 0, 1}), Rect(10, 10, 190, 90, {0, 1, 0, 1})},
       {},
       1,
       {10, 10, 190, 90}},
      {"fractional edges round inwards",
       {Rect(10.5f, 20.25f, 60.75f, 70.0f, {1, 1, 1, 1})},
       {},
       0,
       {11, 21, 60, 70}},
      {"only what the clip lets show",
       {Rect(10, 10, 190, 90, {1, 1, 1, 1}, nullptr, 0)},
       {{0, 0, 100, 50}},
       0,
       {10, 10, 100, 50}},
      {"translucent and textured panels make none",
       {Rect(10, 10, 190, 90, {1, 1, 1, 0.9f}), Rect(10, 10, 190, 90, {1, 1, 1, 1}, texture.get())},
       {},
       -1,
       {}},
      {"an opaque veil folded into the picture makes none",
       {Rect(10, 10, 50, 50, {1, 0, 0, 1}), Rect(0, 0, kW, kH, {0.1f, 0.1f, 0.1f, 1})},
       {},
       -1,
       {}},
  };
  UiOverdraw overdraw;
  for (const HoleCase& c : cases) {
    SCOPED_TRACE(c.name);
    const UiDrawList list = ListOf(c.quads, c.clips);
    overdraw.Build(list);
    EXPECT_EQ(overdraw.holeQuad(), c.hole);
    const Vec4 pixels = overdraw.HolePixels(1.0f, 1.0f);
    if (c.hole < 0) {
      EXPECT_LE(pixels.z, pixels.x);
      continue;
    }
    EXPECT_EQ(pixels, c.at);
  }
  // Drawn on a window of another size, the list's edges scale before they round inwards.
  const UiDrawList list = ListOf({Rect(10.5f, 20.25f, 60.75f, 70.0f, {1, 1, 1, 1})});
  overdraw.Build(list);
  EXPECT_EQ(overdraw.HolePixels(2.0f, 0.5f), Vec4(21, 11, 121, 35));
}
