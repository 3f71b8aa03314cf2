// Canvas scale on different screens, and what it does to the layout.
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "cabin/ui/CanvasScaler.h"

using namespace cabin;

// Checks the scale a CanvasScaler derives from the screen size, then its effect on a laid-out
// canvas. The first two tests call ScaleFor directly on a bare scaler, so they need no engine or
// canvas. One compares results with worked values, the other compares a long-lived scaler with a
// newly made one after each change of input. The last test uses the UI fixture to follow the scale
// through the canvas rect to an image's screen corners.
TEST(CanvasScalerTest, BlendsWidthAndHeightInLogSpace) {
  struct Case {
    Vec2 screen;
    float match;
    float expected;
  };
  // With the 1920 x 1080 reference, width and height ratios are blended as logarithms: 3840 x 1080
  // gives ratios 2 and 1, so match 0.5 yields the square root of 2 * 1, about 1.414.
  const Case cases[] = {
      {{1920, 1080}, 0.0f, 1.0f},
      {{1920, 1080}, 1.0f, 1.0f},
      {{1280, 720}, 0.0f, 2.0f / 3.0f},
      {{3840, 1080}, 0.0f, 2.0f},             // fits the width
      {{3840, 1080}, 1.0f, 1.0f},             // fits the height
      {{3840, 1080}, 0.5f, std::sqrt(2.0f)},  // geometric mean, not the arithmetic 1.5
      {{2340, 1080}, 1.0f, 1.0f},
      {{1920, 1080}, 7.0f, 1.0f},  // match is clamped
      {{0, 1080}, 0.0f, 1.0f},     // a degenerate screen does not poison the layout
  };
  CanvasScaler scaler;
  for (const Case& c : cases) {
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler.ScaleFor(c.screen), c.expected, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " m" << c.match;
  }
  // Constant size ignores the screen: the 3840 width that gave 2 above now returns scaleFactor
  // unchanged.
  scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler.scaleFactor = 1.5f;
  EXPECT_FLOAT_EQ(scaler.ScaleFor({3840, 1080}), 1.5f);
}

// A scaler asked again and again answers, after any one of its inputs changed, what a new one would.
TEST(CanvasScalerTest, AnAnswerAskedAgainFollowsEveryInput) {
  struct Step {
    const char* name;
    void (*apply)(CanvasScaler&, Vec2&);
  };
  // Steps accumulate, since the scaler and the screen carry over from one to the next; reordering
  // them changes which combinations are compared.
  const Step steps[] = {
      {"asked first", [](CanvasScaler&, Vec2&) {}},
      {"asked again", [](CanvasScaler&, Vec2&) {}},
      {"a wider screen", [](CanvasScaler&, Vec2& screen) { screen.x = 2340; }},
      {"a taller screen", [](CanvasScaler&, Vec2& screen) { screen.y = 1440; }},
      {"another reference width", [](CanvasScaler& s, Vec2&) { s.referenceResolution.x = 1280; }},
      {"another reference height", [](CanvasScaler& s, Vec2&) { s.referenceResolution.y = 720; }},
      {"matching the height", [](CanvasScaler& s, Vec2&) { s.matchWidthOrHeight = 1.0f; }},
      {"a constant size",
       [](CanvasScaler& s, Vec2&) { s.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize; }},
      {"scaling with the screen again",
       [](CanvasScaler& s, Vec2&) { s.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize; }},
      {"a degenerate screen", [](CanvasScaler&, Vec2& screen) { screen.x = 0; }},
  };
  CanvasScaler kept;
  Vec2 screen(1920, 1080);
  for (const Step& step : steps) {
    step.apply(kept, screen);
    // The new scaler has no earlier answer to reuse. Any further property that affects the scale
    // must be copied here too, or the two would differ for the wrong reason.
    CanvasScaler fresh;
    fresh.uiScaleMode = kept.uiScaleMode;
    fresh.referenceResolution = kept.referenceResolution;
    fresh.matchWidthOrHeight = kept.matchWidthOrHeight;
    fresh.scaleFactor = kept.scaleFactor;
    EXPECT_EQ(kept.ScaleFor(screen), fresh.ScaleFor(screen)) << step.name;
  }
}

class CanvasScaleLayoutTest : public UiFixture {};

TEST_F(CanvasScaleLayoutTest, CanvasUnitsFollowTheScaleOnScreen) {
  Application::SetScreenSize(3840, 2160);
  canvasObject->AddComponent<CanvasScaler>();  // reference 1920 x 1080, match width: scale 2
  EXPECT_FLOAT_EQ(canvas->EffectiveScale(), 2.0f);
  // The rect is in canvas units around the centre: 3840 / 2 = 1920 wide, so it starts at -960.
  EXPECT_EQ(canvas->rect(), (Rect{-960, -540, 1920, 1080}));
  Image& img = AddImage("a", 100, 50, 200, 100);
  Vec3 corners[4];
  img.GetComponent<RectTransform>()->GetWorldCorners(corners);
  EXPECT_NEAR(corners[0].x, 200.0f, 1e-3f);
  EXPECT_NEAR(corners[0].y, 100.0f, 1e-3f);
  // Corner 2 is opposite corner 0: (100 + 200) * 2 = 600 across and (50 + 100) * 2 = 300 up.
  EXPECT_NEAR(corners[2].x, 600.0f, 1e-3f);
  EXPECT_NEAR(corners[2].y, 300.0f, 1e-3f);
}
