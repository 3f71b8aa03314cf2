// A station list of toggles in a scrolling view: taps toggle, drags scroll and never toggle.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "cabin/ui/RectMask.h"
#include "cabin/ui/ScrollRect.h"
#include "cabin/ui/Toggle.h"

using namespace cabin;

class ScrollRectTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Image& view = AddImage("view", 100, 100, 400, 300);  // screen 100..500 x 100..400
    view.gameObject().AddComponent<RectMask>();
    scroll = &view.gameObject().AddComponent<ScrollRect>();
    SceneObject& c = CreateObject("content", &view.gameObject());
    content = &RectTransform::Of(c);
    content->Place({0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 0});  // hangs from the view's top, rows give it height
    scroll->content = content;
  }
  // Rows as the station list places them: 75 units apart from the top.
  void AddRows(int n) {
    for (int i = 0; i < n; ++i) {
      SceneObject& row = CreateObject("row" + std::to_string(i), &content->gameObject());
      RectTransform::Of(row).Place({0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 70});
      row.transform().SetLocalPosition(Vec3(0, -75.0f * static_cast<float>(i), 0));
      row.AddComponent<Image>();
      toggles.push_back(&row.AddComponent<Toggle>());
    }
  }
  void Drag(Vec2 from, Vec2 to, int steps = 4) {
    MouseDown(from);
    for (int i = 1; i <= steps; ++i) {
      Input::SetMousePosition(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      engine.RunFrames(1);
    }
    MouseUp(to);
  }
  float ContentTop() const { return content->anchoredPosition().y; }

  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  std::vector<Toggle*> toggles;
};

TEST_F(ScrollRectTest, TapTogglesDragScrollsWithoutToggling) {
  AddRows(35);
  Click({300, 360});  // the first row spans 330..400 on screen
  EXPECT_TRUE(toggles[0]->isOn());

  Drag({300, 360}, {300, 560});     // finger moves up 200 px starting on the same row
  EXPECT_TRUE(toggles[0]->isOn());  // the press became a scroll: no click
  EXPECT_NEAR(ContentTop(), 200.0f, 1e-3f);
  EXPECT_FALSE(toggles[0]->isPressed());

  // A small wobble under the threshold is still a tap.
  MouseDown({300, 280});
  Input::SetMousePosition({303, 282});
  engine.RunFrames(1);
  MouseUp({303, 282});
  const int tapped = static_cast<int>((400.0f + 200.0f - 282.0f) / 75.0f);  // the row under the finger
  EXPECT_TRUE(toggles[tapped]->isOn());
}

TEST_F(ScrollRectTest, ContentStaysCoveringTheView) {
  AddRows(35);                   // 34 * 75 + 70 = 2620 units tall, view 300
  Drag({300, 300}, {300, 100});  // pulling down at the top does nothing
  EXPECT_NEAR(ContentTop(), 0.0f, 1e-3f);
  for (int i = 0; i < 20; ++i) Drag({300, 110}, {300, 390});
  EXPECT_NEAR(ContentTop(), 2620.0f - 300.0f, 1e-3f);
  EXPECT_NEAR(scroll->normalizedPosition().y, 1.0f, 1e-4f);

  scroll->SetNormalizedPosition({0, 0});
  EXPECT_NEAR(ContentTop(), 0.0f, 1e-3f);
  Input::SetMousePosition({300, 300});
  Input::AddScroll(-2.0f);  // wheel towards the user: further down the list
  engine.RunFrames(1);
  EXPECT_NEAR(ContentTop(), 2.0f * scroll->scrollSensitivity, 1e-3f);

  // Rows removed: the list falls back so that it still fills the view.
  for (int i = 3; i < 35; ++i) toggles[i]->gameObject().SetActive(false);
  engine.RunFrames(1);
  EXPECT_NEAR(ContentTop(), 0.0f, 1e-3f);
}
