// Toggles and sliders driven by pointers: values, rounding, listeners and their visuals.
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "cabin/ui/Slider.h"
#include "cabin/ui/Toggle.h"

using namespace cabin;

// Drives a toggle and a slider with simulated pointer input and also through their setters,
// checking that value, listener calls and visuals agree. Listeners append to local vectors, so
// both the number of calls and the reported values can be checked. Each test runs as one sequence
// in which later checks depend on the state left by earlier steps.
class ControlsTest : public UiFixture {};

TEST_F(ControlsTest, ToggleFlipsOnClickShowsItsMarkAndReportsChanges) {
  Image& box = AddImage("mute", 0, 0, 80, 80);
  Image& mark = AddImage("check", 10, 10, 60, 60, &box.gameObject());
  mark.raycastTarget = false;
  auto& toggle = box.gameObject().AddComponent<Toggle>();
  toggle.graphic = &mark;
  std::vector<bool> changes;
  toggle.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
  // Running a frame before the first check lets the toggle bring the mark in line with its initial
  // off state.
  engine.RunFrames(1);
  EXPECT_FALSE(mark.enabled());

  Click({40, 40});
  EXPECT_TRUE(toggle.isOn());
  EXPECT_TRUE(mark.enabled());
  toggle.SetIsOn(true);                // no change, no call
  toggle.SetIsOnWithoutNotify(false);  // building a list from stored state
  EXPECT_FALSE(mark.enabled());
  Click({40, 40});
  // Only the two clicks report. The second reports true because the silent setter had already
  // turned the toggle off.
  EXPECT_EQ(changes, (std::vector<bool>{true, true}));

  toggle.SetInteractable(false);
  Click({40, 40});
  EXPECT_TRUE(toggle.isOn());
}

TEST_F(ControlsTest, SliderFollowsThePointerAndKeepsItsValueClean) {
  // A volume slider: track 100..500 on screen, the fill stretches inside it.
  Image& track = AddImage("volume", 100, 100, 400, 40);
  auto& slider = track.gameObject().AddComponent<Slider>();
  SceneObject& fillArea = CreateObject("fill area", &track.gameObject());
  RectTransform::Of(fillArea).Stretch();
  SceneObject& fill = CreateObject("fill", &fillArea);
  auto& fillRt = RectTransform::Of(fill);
  fillRt.Stretch();
  fill.AddComponent<Image>().raycastTarget = false;
  slider.fillRect = &fillRt;
  std::vector<float> values;
  slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });

  // The press alone sets the value: (200 - 100) / 400 = 0.25 of the track.
  MouseDown({200, 120});
  EXPECT_NEAR(slider.value(), 0.25f, 1e-4f);
  Input::SetMousePosition({700, 120});  // past the end while dragging
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(slider.value(), 1.0f);
  MouseUp({700, 120});
  // One call for the press and one for the drag; releasing at the same spot adds none.
  EXPECT_EQ(values.size(), 2u);
  Vec3 corners[4];
  fillRt.GetWorldCorners(corners);
  EXPECT_NEAR(corners[2].x, 500.0f, 1e-3f);

  struct Case {
    float min, max;
    bool whole;
    float set, expected;
  };
  // Values outside the range go to the nearer bound, NaN goes to the minimum, and whole numbers
  // round to nearest: 3.4 gives 3, 3.6 gives 4.
  const Case cases[] = {
      {0, 1, false, 0.5f, 0.5f}, {0, 1, false, -3, 0},   {0, 1, false, NAN, 0},
      {0, 10, true, 3.4f, 3},    {0, 10, true, 3.6f, 4}, {10, 0, false, 12, 10},  // bounds in either order
  };
  for (const Case& c : cases) {
    slider.SetWholeNumbers(c.whole);
    slider.SetRange(c.min, c.max);
    slider.SetValue(c.set);
    EXPECT_FLOAT_EQ(slider.value(), c.expected) << c.set;
  }
  slider.SetWholeNumbers(false);
  // The last case leaves a 10 to 0 range behind, so 0 to 1 is restored to make 0.5 the middle of
  // the track: 100 + 0.5 * 400 = 300.
  slider.SetRange(0, 1);
  slider.SetValue(0.5f);
  fillRt.GetWorldCorners(corners);
  EXPECT_NEAR(corners[2].x, 300.0f, 1e-3f);  // the fill ends at the value
}
