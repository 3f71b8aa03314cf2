// The side panel's animators: the toggle arrow's turns, the background's size eases and their snap,
// and the radio buttons' slide, each on the clock it is meant to follow.
#include <gtest/gtest.h>

#include "cabin/Engine.h"
#include "cabin/Scene.h"
#include "cabin/Time.h"
#include "cabin/ui/RectTransform.h"
#include "cockpit/HeightChanger.h"
#include "cockpit/HudButtonRotator.h"
#include "cockpit/RadioButtonSlider.h"
#include "cockpit/WidthChanger.h"

using namespace cabin;

namespace {

class SidePanelAnimatorTest : public ::testing::Test {
 protected:
  void TearDown() override { Time::SetTimeScale(1.0f); }
  // Runs until the component switches itself off; the frames it took (-1 if it never did).
  int FramesUntilOff(const Component& c, int limit = 600) {
    for (int i = 1; i <= limit; ++i) {
      engine.RunFrames(1);
      if (!c.enabled()) return i;
    }
    return -1;
  }
  Engine engine{1};
};

TEST_F(SidePanelAnimatorTest, TheArrowTurnsAt500DegreesASecondOfRealTimeEvenWhenTheGameStandsStill) {
  struct Case {
    float from;
    bool up, reverse, open;
    float to;
  };
  // 180 degrees take 0.36 s: 22 frames of turning, then one that finds it there.
  const Case cases[] = {{0, false, true, false, 180},
                        {180, true, false, false, 90},
                        {90, false, false, true, 0},
                        {180, false, false, true, 0}};
  Time::SetTimeScale(0.0f);
  SceneObject& arrow = CreateObject("Arrow");
  auto& rotator = arrow.AddComponent<HudButtonRotator>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    arrow.transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, c.from));
    rotator.Up = c.up;
    rotator.Reverse = c.reverse;
    rotator.Open = c.open;
    rotator.SetEnabled(true);
    const float seconds = std::fabs(c.to - c.from) / 500.0f;
    const int frames = FramesUntilOff(rotator);
    EXPECT_EQ(frames, static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f)) + 1);
    EXPECT_NEAR(arrow.transform().localEulerAngles().z, c.to == 0.0f ? 0.0f : c.to, 1e-3f);
    EXPECT_FALSE(rotator.Up || rotator.Reverse || rotator.Open);
  }
}

TEST_F(SidePanelAnimatorTest, SizeAnimatorsEaseAndSnapWithinThreeUnitsKeepingTheOtherSide) {
  struct Case {
    float from, to;
    int frames;  // until switched off
  };
  // Within 3 units: snapped on the first frame. Further: eased by 20 x 1/60 a frame until within 3.
  const Case cases[] = {{100, 102, 1}, {100, 103, 1}, {100, 97, 1}, {67, 281, 12}, {281, 67, 12}};
  SceneObject& panel = CreateObject("Background");
  RectTransform::Of(panel).Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {341, 100});
  auto& height = panel.AddComponent<HeightChanger>();
  auto& width = panel.AddComponent<WidthChanger>();
  width.SetEnabled(false);
  Time::SetTimeScale(0.0f);  // real time drives them
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    height.SetEnabled(false);
    RectTransform::Of(panel).SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, c.from);
    height.TargetVal = c.to;
    height.SetEnabled(true);
    EXPECT_EQ(height.currentVal, c.from) << "taken from the rectangle when switched on";
    EXPECT_EQ(FramesUntilOff(height), c.frames);
    EXPECT_EQ(RectTransform::Of(panel).rect().height, c.to);
    EXPECT_EQ(RectTransform::Of(panel).rect().width, 341.0f);
  }
  width.TargetVal = 104.0f;
  width.SetEnabled(true);
  EXPECT_GT(FramesUntilOff(width), 1);
  EXPECT_EQ(RectTransform::Of(panel).rect().width, 104.0f);
  EXPECT_EQ(RectTransform::Of(panel).rect().height, 67.0f);
}

TEST_F(SidePanelAnimatorTest, RadioButtonsSlideOnGameTime) {
  SceneObject& buttons = CreateObject("SlidingButtons");
  auto& slider = buttons.AddComponent<RadioButtonSlider>();
  slider.Sleep = true;
  Time::SetTimeScale(0.0f);
  engine.RunFrames(30);
  EXPECT_EQ(buttons.transform().localPosition().y, 0.0f) << "stands still with the game";
  EXPECT_TRUE(slider.enabled());
  Time::SetTimeScale(1.0f);
  // 115 units at 500 a second: 14 frames of sliding, then one that finds it there.
  EXPECT_EQ(FramesUntilOff(slider), 15);
  EXPECT_EQ(buttons.transform().localPosition().y, 115.0f);
  slider.Sleep = false;
  slider.SetEnabled(true);
  EXPECT_EQ(FramesUntilOff(slider), 15);
  EXPECT_EQ(buttons.transform().localPosition(), Vec3(0.0f));
}

}  // namespace
