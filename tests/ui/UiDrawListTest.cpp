// What the renderer is handed: order, clipping, texture coordinates, tints and scaling.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "cabin/ui/Button.h"
#include "cabin/ui/EventSystem.h"
#include "cabin/ui/RawImage.h"
#include "cabin/ui/RectMask.h"
#include "cabin/ui/UiDrawList.h"

using namespace cabin;

// Places images through the fixture, has BuildUiDrawList turn the canvases into quads and clips
// for a given drawable size, and compares those with numbers read off the placements. With a 1920
// x 1080 drawable, one canvas unit is one pixel here. Where pointers matter, the same objects are
// also probed through clicks or EventSystem. Rebuilding reuses the quads' storage, so a test reads
// what it needs from one list before it asks for the next.
class UiDrawListTest : public UiFixture {};

TEST_F(UiDrawListTest, CanvasesBySortingOrderThenChildrenInOrder) {
  Image& a = AddImage("a", 0, 0, 10, 10);
  Image& b = AddImage("b", 0, 0, 10, 10);
  Image& a1 = AddImage("a1", 0, 0, 10, 10, &a.gameObject());
  a.color = Vec4(1, 0, 0, 1), b.color = Vec4(0, 0, 1, 1), a1.color = Vec4(1, 1, 0, 1);

  SceneObject& overlay = CreateObject("Overlay");
  overlay.AddComponent<Canvas>().sortingOrder = 10;
  Image& top = AddImage("top", 0, 0, 10, 10, &overlay);
  top.color = Vec4(1, 1, 1, 0.5f);
  SceneObject& under = CreateObject("Under");  // made later, but sorted below
  under.AddComponent<Canvas>().sortingOrder = -1;
  Image& bottom = AddImage("bottom", 0, 0, 10, 10, &under);
  bottom.color = Vec4(0, 1, 0, 1);

  // Each image has its own colour, so a quad's colour tells which image it came from. Canvases
  // come in the order -1, the fixture's default, then 10; within a canvas a parent is followed by
  // its children before its next sibling, which puts a1 between a and b.
  const UiDrawList& list = BuildUiDrawList(1920, 1080);
  ASSERT_EQ(list.quads.size(), 5u);
  const Vec4 expected[] = {bottom.color, a.color, a1.color, b.color, top.color};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(list.quads[i].color, expected[i]) << i;

  // Hidden branches and canvases drop out.
  a.gameObject().SetActive(false);
  under.SetActive(false);
  // Switching a off takes its child a1 along, and "Under" takes bottom: of five quads only b and
  // top are left.
  EXPECT_EQ(BuildUiDrawList(1920, 1080).quads.size(), 2u);
}

TEST_F(UiDrawListTest, MaskClipsDrawingAndPointers) {
  Image& panel = AddImage("list", 100, 100, 200, 200);
  panel.gameObject().AddComponent<RectMask>();
  // On screen the row covers y 250 to 350, while the panel ends at 300.
  Image& row = AddImage("row", 0, 150, 200, 100, &panel.gameObject());  // its top half sticks out
  auto& button = row.gameObject().AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });

  const UiDrawList& list = BuildUiDrawList(1920, 1080);
  ASSERT_EQ(list.quads.size(), 2u);
  EXPECT_EQ(list.quads[0].clip, -1);
  // A quad's clip is an index into the list's clips, and -1 means unclipped. The panel is not cut
  // by its own mask; only what lies below it is.
  ASSERT_EQ(list.quads[1].clip, 0);
  EXPECT_EQ(list.clips[0], Vec4(100, 100, 300, 300));
  Click({200, 320});  // on the row, but outside the mask
  EXPECT_EQ(clicks, 0);
  Click({200, 280});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiDrawListTest, TexturesColoursAndTintsReachTheQuads) {
  auto mirror = std::make_shared<Texture>();
  SceneObject& o = CreateObject("mirror", canvasObject);
  RectTransform::Of(o).Place({0, 0}, {0, 0}, {0, 0}, {300, 100});
  RawImage& raw = o.AddComponent<RawImage>();
  raw.texture = mirror;
  // A height of -1 starting from 1 makes v run from 1 at the bottom to 0 at the top. The quads
  // count v the other way, so the bottom-left corner gets 1 - 1 = 0 and the top-right 1 - 0 = 1.
  raw.uvRect = Vec4(0, 1, 1, -1);  // shown upside down
  Image& icon = AddImage("icon", 400, 0, 50, 50);
  auto& button = icon.gameObject().AddComponent<Button>();
  icon.color = Vec4(0, 1, 0, 1);
  button.SetInteractable(false);

  const UiDrawList& list = BuildUiDrawList(1920, 1080);
  ASSERT_EQ(list.quads.size(), 2u);
  EXPECT_EQ(list.quads[0].texture, mirror.get());
  EXPECT_EQ(list.quads[0].uvs[0], Vec2(0, 0));  // bottom-left corner shows row 0
  EXPECT_EQ(list.quads[0].uvs[2], Vec2(1, 1));
  EXPECT_EQ(list.quads[1].texture, nullptr);
  EXPECT_EQ(list.quads[1].color, Vec4(0, 0.5f, 0, 1));  // green under the grey disabled tint

  // Fully transparent graphics draw nothing but still take pointers.
  icon.color.w = 0.0f;
  EXPECT_EQ(BuildUiDrawList(1920, 1080).quads.size(), 1u);
  EXPECT_TRUE(EventSystem::IsPointerOverUi({425, 25}));
}

TEST_F(UiDrawListTest, DenserDrawableGetsTheListScaled) {
  AddImage("a", 100, 100, 50, 50);
  // The drawable has twice the screen's pixels each way, so the corners at 100 and 150 land on 200
  // and 300.
  const UiDrawList& list = BuildUiDrawList(3840, 2160);
  ASSERT_EQ(list.quads.size(), 1u);
  EXPECT_EQ(list.screenWidth, 3840);
  EXPECT_EQ(list.quads[0].corners[0], Vec2(200, 200));
  EXPECT_EQ(list.quads[0].corners[2], Vec2(300, 300));
}

TEST_F(UiDrawListTest, ARebuiltListKeepsItsStorage) {
  for (int i = 0; i < 50; ++i) AddImage(std::to_string(i), i * 10.0f, 0, 10, 10).type = Image::Type::Filled;
  const UiDrawList& warm = BuildUiDrawList(1920, 1080);
  // Pointer and capacity are copied out now because later builds refill the same storage; a
  // reallocation would change one or the other.
  const UiQuad* storage = warm.quads.data();
  const size_t capacity = warm.quads.capacity();
  for (int frame = 0; frame < 5; ++frame) {
    const UiDrawList& list = BuildUiDrawList(1920, 1080);
    EXPECT_EQ(list.quads.data(), storage);
    EXPECT_EQ(list.quads.capacity(), capacity);
  }
}

TEST_F(UiDrawListTest, CanvasUnderAPlainObjectStillCoversTheScreen) {
  SceneObject& keeper = CreateObject("AdObj");
  // Had the parent's placement leaked into the canvas, the banner's top-right corner would land at
  // 2 x 320 + 50 = 690 and 2 x 50 - 20 = 80 instead of 320 and 50.
  keeper.transform().SetPosition(Vec3(50, -20, 3));
  keeper.transform().SetLocalScale(Vec3(2.0f));
  SceneObject& bannerCanvas = CreateObject("BannerCanvas", &keeper);
  bannerCanvas.AddComponent<Canvas>().sortingOrder = 5;
  Image& banner = AddImage("banner", 0, 0, 320, 50, &bannerCanvas);
  const UiDrawList& list = BuildUiDrawList(1920, 1080);
  ASSERT_EQ(list.quads.size(), 1u);
  EXPECT_NEAR(list.quads[0].corners[2].x, 320.0f, 1e-3f);
  EXPECT_NEAR(list.quads[0].corners[2].y, 50.0f, 1e-3f);
  EXPECT_NEAR(banner.transform().position().x, 0.0f, 1e-3f);  // world positions agree with the screen
  EXPECT_NEAR(banner.transform().position().y, 0.0f, 1e-3f);
}

TEST_F(UiDrawListTest, SceneLoadingInTheBackgroundStaysOutOfSightAndReach) {
  SceneManager::Register("UiStagedScene", 150, [] {
    SceneObject& c = CreateObject("NextCanvas");
    c.AddComponent<Canvas>();
    SceneObject& cover = CreateObject("Cover", &c);
    RectTransform::Of(cover).Stretch();
    cover.AddComponent<Image>().color = Vec4(0, 0, 1, 1);
  });
  AddImage("loading bar", 0, 0, 100, 10).color = Vec4(1, 0, 0, 1);
  const std::shared_ptr<AsyncLoad> load = SceneManager::LoadAsync("UiStagedScene");
  ASSERT_NE(load, nullptr);
  // Must be set before any frame runs, or the staged scene could take over as soon as it is ready.
  load->allowSceneActivation = false;
  engine.RunFrames(5);
  ASSERT_GE(load->progress(), 0.9f);
  const UiDrawList& list = BuildUiDrawList(1920, 1080);
  ASSERT_EQ(list.quads.size(), 1u);
  EXPECT_EQ(list.quads[0].color, Vec4(1, 0, 0, 1));
  // The point is far outside the 100 x 10 loading bar, so only the staged, screen-filling cover
  // could answer here.
  EXPECT_FALSE(EventSystem::IsPointerOverUi({900, 500}));

  load->allowSceneActivation = true;
  engine.RunFrames(2);
  const UiDrawList& after = BuildUiDrawList(1920, 1080);
  ASSERT_EQ(after.quads.size(), 1u);
  EXPECT_EQ(after.quads[0].color, Vec4(0, 0, 1, 1));
}
