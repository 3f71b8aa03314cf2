// The demo's UI driven through the real input path: a click turns the button green, the ring runs.
#include <gtest/gtest.h>

#include "cabin/Application.h"
#include "cabin/Engine.h"
#include "cabin/Input.h"
#include "cabin/Scene.h"
#include "cabin/ui/Image.h"
#include "cabin/ui/RectTransform.h"
#include "cabin/ui/UiDrawList.h"
#include "scenes/EngineDemo.h"
#include "scenes/demo/DemoColorButton.h"

using namespace cabin;

// Loads the registered demo scene and plays it with simulated mouse input, finding objects by
// name. The button is located from its laid-out corners, clicked, and checked for its click count
// and colour. After that the ring's fill and the size of the UI draw list are checked.
TEST(EngineDemoUiTest, ClickingTheButtonTurnsItGreenAndTheRingRuns) {
  Application::SetScreenSize(1280, 720);
  Engine engine;
  RegisterEngineDemo();
  ASSERT_TRUE(engine.world().LoadNow(SceneManager::IndexOf("EngineDemo")));
  engine.RunFrames(1);

  SceneObject* button = Find("ColorButton");
  ASSERT_NE(button, nullptr);
  Vec3 corners[4];
  button->GetComponent<RectTransform>()->GetWorldCorners(corners);
  // Averaging opposite corners keeps the click on the button if its size or position changes.
  const Vec2 centre = (Vec2(corners[0]) + Vec2(corners[2])) * 0.5f;
  EXPECT_GT(centre.y, 360.0f);  // the panel hangs in the top-left quarter
  EXPECT_LT(centre.x, 640.0f);

  Input::SetMousePosition(centre);
  Input::SetMouseButton(0, true);
  // Press and release each get their own frame, so the input path sees both changes.
  engine.RunFrames(1);
  Input::SetMouseButton(0, false);
  engine.RunFrames(1);
  EXPECT_EQ(button->GetComponent<DemoColorButton>()->clicks(), 1);
  EXPECT_EQ(button->GetComponent<Image>()->color, Vec4(0, 1, 0, 1));

  auto* ring = Find("FillRing")->GetComponent<Image>();
  const float before = ring->fillAmount;
  engine.RunFrames(30);
  EXPECT_LT(ring->fillAmount, before);
  EXPECT_GT(BuildUiDrawList(1280, 720).quads.size(), 20u);
}
