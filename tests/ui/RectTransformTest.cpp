// Anchors, pivots and how rectangles follow their parents; hit tests on turned rectangles.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "cabin/ui/CanvasScaler.h"
#include "cabin/ui/EventSystem.h"
#include "cabin/ui/UiDrawList.h"

using namespace cabin;

namespace {

Rect ScreenBounds(const RectTransform& rt) {
  Vec3 c[4];
  rt.GetWorldCorners(c);
  Vec2 lo(c[0]), hi(c[0]);
  for (const Vec3& p : c) lo = glm::min(lo, Vec2(p)), hi = glm::max(hi, Vec2(p));
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void ExpectRectNear(const Rect& a, const Rect& b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.width, b.width, 1e-3f);
  EXPECT_NEAR(a.height, b.height, 1e-3f);
}

}  // namespace

class RectTransformTest : public UiFixture {};

TEST_F(RectTransformTest, PointAndStretchAnchorsWithPivots) {
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;  // on the 1920 x 1080 screen
  };
  const Case cases[] = {
      {"centre point, centre pivot",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {200, 100},
       {860, 490, 200, 100}},
      {"top-right corner, top-right pivot",
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -20},
       {300, 50},
       {1610, 1010, 300, 50}},
      {"bottom-left, pivot centre", {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {40, 60}, {80, 70, 40, 60}},
      {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1920, 1080}},
      {"stretch with 10 margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 1900, 1060}},
      {"top bar 80 high", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 1000, 1920, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& rt = RectTransform::Of(CreateObject(c.what, canvasObject));
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetSizeDelta(c.size);
    rt.SetAnchoredPosition(c.position);
    ExpectRectNear(ScreenBounds(rt), c.expected);
    EXPECT_NEAR(rt.anchoredPosition().x, c.position.x, 1e-3f);
    EXPECT_NEAR(rt.anchoredPosition().y, c.position.y, 1e-3f);
  }
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsSizeAndAnchorChangesKeepTheOffset) {
  auto& panelRt = RectTransform::Of(CreateObject("panel", canvasObject));
  panelRt.Place({0, 0}, {0, 0}, {100, 100}, {400, 300});
  auto& childRt = RectTransform::Of(CreateObject("label", &panelRt.gameObject()));
  childRt.Place({0, 1}, {0, 1}, {10, -10}, {100, 20});  // hangs from the top-left corner
  ExpectRectNear(ScreenBounds(childRt), {110, 370, 100, 20});

  // A height animation of the panel moves the label with its top edge.
  panelRt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 500);
  ExpectRectNear(ScreenBounds(childRt), {110, 570, 100, 20});
  EXPECT_NEAR(childRt.anchoredPosition().y, -10.0f, 1e-3f);

  // A screen resize moves a top-anchored panel as well.
  auto& barRt = RectTransform::Of(CreateObject("bar", canvasObject));
  barRt.Place({0.5f, 1}, {0.5f, 1}, {0, 0}, {200, 40});
  Application::SetScreenSize(1280, 720);
  engine.RunFrames(1);
  ExpectRectNear(ScreenBounds(barRt), {540, 680, 200, 40});

  // Moving the transform is moving the element.
  barRt.transform().Translate(Vec3(0, -15, 0));
  EXPECT_NEAR(barRt.anchoredPosition().y, -15.0f, 1e-3f);
}

TEST_F(RectTransformTest, HitTestsFollowRotationAndScale) {
  Image& img = AddImage("wheel", 0, 0, 200, 200);
  img.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                           {200, 200});  // centred on 960, 540
  const Vec2 corner(960 + 95, 540 + 95);                 // inside the square's corner
  const Vec2 beyond(960 + 130, 540);                     // outside the square, inside its turned diagonal
  EXPECT_TRUE(EventSystem::IsPointerOverUi(corner));
  EXPECT_FALSE(EventSystem::IsPointerOverUi(beyond));

  img.transform().SetLocalEulerAngles(Vec3(0, 0, 45));
  EXPECT_FALSE(EventSystem::IsPointerOverUi(corner));
  EXPECT_TRUE(EventSystem::IsPointerOverUi(beyond));

  img.transform().SetLocalEulerAngles(Vec3(0));
  img.transform().SetLocalScale(Vec3(0.5f));
  EXPECT_FALSE(EventSystem::IsPointerOverUi(corner));
  EXPECT_TRUE(EventSystem::IsPointerOverUi({960 + 45, 540 + 45}));
  EXPECT_TRUE(img.GetComponent<RectTransform>()->ContainsScreenPoint({960 + 45, 540 + 45}));
}

TEST_F(RectTransformTest, WorldPositionsAreScreenPixelsAndTiltsForeshorten) {
  canvasObject->AddComponent<CanvasScaler>();  // scale 1 on this screen, but a real scaler in the chain
  Image& left = AddImage("brakeLeftPos", 100, 100, 10, 10);
  Image& pedal = AddImage("BrakePedal", 1500, 100, 200, 300);
  auto& pedalRt = *pedal.GetComponent<RectTransform>();
  pedalRt.SetPivot({0.5f, 0.5f});
  // Putting the pedal at another element's world position puts it there on screen.
  pedal.transform().SetPosition(left.transform().position());
  const Vec3 at = left.transform().position();
  EXPECT_NEAR(at.x, 100.0f, 1e-3f);  // the pivot of a bottom-left placed element: its corner
  EXPECT_NEAR(at.y, 100.0f, 1e-3f);
  Vec3 c[4];
  pedalRt.GetWorldCorners(c);
  EXPECT_NEAR((c[0].x + c[2].x) * 0.5f, 100.0f, 1e-3f);
  EXPECT_NEAR((c[0].y + c[2].y) * 0.5f, 100.0f, 1e-3f);

  // A press tilts the pedal 60 degrees about x: it looks half as tall, as wide as before.
  pedal.transform().SetLocalEulerAngles(Vec3(60, 0, 0));
  pedalRt.GetWorldCorners(c);
  EXPECT_NEAR(std::abs(c[3].y - c[0].y), 150.0f, 1e-2f);
  EXPECT_NEAR(std::abs(c[1].x - c[0].x), 200.0f, 1e-2f);
  EXPECT_TRUE(EventSystem::IsPointerOverUi({100, 160}));
  EXPECT_FALSE(EventSystem::IsPointerOverUi({100, 240}));
}

TEST_F(RectTransformTest, EveryFrameBringsWorldPositionsUpToDateWithoutDrawing) {
  auto& panelRt = RectTransform::Of(CreateObject("panel", canvasObject));
  panelRt.Place({0, 0}, {0, 0}, {0, 0}, {400, 300});
  SceneObject& arrow = CreateObject("arrow", &panelRt.gameObject());
  RectTransform::Of(arrow).Place({1, 1}, {1, 1}, {0, 0}, {50, 50});  // pinned to the top-right corner
  EXPECT_NEAR(arrow.transform().position().y, 300.0f, 1e-3f);
  panelRt.SetSizeDelta({104, 67});  // an animator shrinks the panel during Update
  engine.RunFrames(1);              // headless: nothing draws
  EXPECT_NEAR(arrow.transform().position().x, 104.0f, 1e-3f);
  EXPECT_NEAR(arrow.transform().position().y, 67.0f, 1e-3f);
}
