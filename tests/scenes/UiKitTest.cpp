// The game's UI kit: controls built by it do what they are bound to through the real pointer path,
// show their state in the game's colours, and write numbers without touching the heap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cabin/ui/Button.h"
#include "cabin/ui/Image.h"
#include "cabin/ui/Slider.h"
#include "cabin/ui/Text.h"
#include "cabin/ui/Toggle.h"
#include "scenes/ui/UiKit.h"
#include "support/AllocationCounter.h"
#include "ui/UiFixture.h"

using cabin::Vec2;
using cabin::Vec4;

namespace {

// Clicks controls built by the ui helpers and checks what reaches the component they are bound to.
// Switchboard is that component: its methods are bound through ui::Operation and record their
// calls, so a test can tell how many came, in what order and with which values. The fixture adds a
// new one for each test once the base fixture is set up. The icon and number tests need no clicks
// and read colour or text directly.
class Switchboard : public cabin::Component {
 public:
  int presses = 0;
  std::vector<int> picks;
  std::vector<bool> toggles;
  std::vector<float> values;
  void Press() { ++presses; }
  void Pick(int n) { picks.push_back(n); }
  void Toggled(bool on) { toggles.push_back(on); }
  void Slid(float v) { values.push_back(v); }
};

class UiKitTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    board = &cabin::CreateObject("Board").AddComponent<Switchboard>();
  }
  // Not owned here: the component lives on its scene object. The button test destroys it, and the
  // pointer must not be followed after that.
  Switchboard* board = nullptr;
};

// Rows and buttons placed from the canvas's bottom-left corner, so screen points are easy to name.
ui::Place At(Vec2 corner, Vec2 size) { return ui::Corner({0.0f, 0.0f}, corner, size); }

TEST_F(UiKitTest, ButtonsCallTheirOperationUntilItsComponentIsGone) {
  // Covers x 100 to 500 and y 100 to 200, so the click at (300, 150) lands in its middle.
  ui::ButtonParts labelled = ui::LabelledButton("Resume", *canvasObject, At({100, 100}, {400, 100}), "Devam",
                                                ui::Operation(*board, &Switchboard::Press));
  // The 2 is bound along with the method, so a click calls Pick(2) and the button itself knows
  // nothing of numbers.
  ui::IconButton("City2", *canvasObject, At({600, 100}, {100, 100}), nullptr,
                 ui::Operation(*board, &Switchboard::Pick, 2));
  EXPECT_EQ(labelled.caption->text, "Devam");

  Click({300, 150});
  Click({650, 150});
  Click({300, 150});
  Click({50, 50});  // beside both: nothing
  EXPECT_EQ(board->presses, 2);
  EXPECT_EQ(board->picks, std::vector<int>{2});

  cabin::Destroy(*board);
  // A frame runs so that the destruction has taken effect before the clicks. Nothing can be read
  // from the board afterwards; the test is that the clicks do no harm.
  engine.RunFrames(1);
  Click({300, 150});  // the operation's component is gone: the click is harmless
  Click({650, 150});
}

TEST_F(UiKitTest, IconsShowOffOnAndDisabledInTheGameColours) {
  struct Case {
    bool on, enabled;
    Vec4 colour;
  };
  // Disabled wins over on: the third case is grey although it is on. One icon goes through all the
  // cases, so each call must replace the colour left by the one before.
  const Case cases[] = {{false, true, {1, 1, 1, 1}},
                        {true, true, {0, 1, 0, 1}},
                        {true, false, {0.5f, 0.5f, 0.5f, 1}},
                        {false, false, {0.5f, 0.5f, 0.5f, 1}}};
  cabin::Image& icon = ui::Icon(*canvasObject, nullptr);
  EXPECT_EQ(icon.color, Vec4(1.0f)) << "an icon starts white";
  for (const Case& c : cases) {
    ui::ShowIconState(icon, c.on, c.enabled);
    EXPECT_EQ(icon.color, c.colour) << c.on << c.enabled;
  }
}

TEST_F(UiKitTest, AToggleRowFlipsWhereverTheRowIsClickedAndShowsItsMarkWhileOn) {
  ui::ToggleRowParts row = ui::ToggleRow("Mirrors", *canvasObject, At({100, 500}, {800, 96}), "Aynalar", true,
                                         ui::Operation(*board, &Switchboard::Toggled));
  engine.RunFrames(1);
  EXPECT_TRUE(row.toggle->isOn());
  EXPECT_TRUE(board->toggles.empty()) << "the starting state is no change";
  EXPECT_TRUE(row.mark->enabled() && row.mark->gameObject().activeInHierarchy());

  Click({200, 548});  // on the caption
  Click({870, 548});  // on the box
  Click({500, 548});  // between them
  // The row starts on, so three clicks report off, on, off and leave it off.
  EXPECT_EQ(board->toggles, (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(row.toggle->isOn());
  // The mark may be hidden by disabling it or by deactivating its object; either passes.
  EXPECT_FALSE(row.mark->enabled() && row.mark->gameObject().activeInHierarchy());
}

TEST_F(UiKitTest, ASliderRowMapsThePointerAlongItsTrackToItsRange) {
  // 1000 wide: the caption takes 550, the track the right 450 (x 650 .. 1100).
  ui::SliderRowParts row = ui::SliderRow("Sens", *canvasObject, At({100, 700}, {1000, 96}), "Hassasiyet",
                                         0.0f, 2.0f, 0.5f, ui::Operation(*board, &Switchboard::Slid));
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(row.slider->value(), 0.5f);
  EXPECT_TRUE(board->values.empty());

  // Three quarters along the track is x = 987.5, and 0.75 of the range 0 to 2 gives 1.5.
  Click({650.0f + 450.0f * 0.75f, 748});
  ASSERT_EQ(board->values.size(), 1u);
  EXPECT_NEAR(board->values[0], 1.5f, 0.01f);
  Click({400, 748});  // on the caption: no change
  EXPECT_EQ(board->values.size(), 1u);
}

TEST_F(UiKitTest, NumberLabelsTakeAnyNumberWithoutAllocating) {
  cabin::Text& label = ui::NumberLabel(*canvasObject);
  EXPECT_EQ(label.text, "0");
  struct Whole {
    long long value;
    const char* text;
  };
  // Includes both ends of long long. The lowest is written as minus the highest, less 1, because
  // 9223372036854775808 does not fit the type as a literal.
  const Whole wholes[] = {{0, "0"},
                          {1400, "1400"},
                          {-500, "-500"},
                          {9223372036854775807LL, "9223372036854775807"},
                          {-9223372036854775807LL - 1, "-9223372036854775808"}};
  struct Fixed {
    double value;
    int decimals;
    const char* text;
  };
  // 0.049 to one decimal keeps its zero as "0.0", and 1e300 is shown as a lone dash instead of its
  // digits.
  const Fixed fixed[] = {
      {7.5, 1, "7.5"}, {0.049, 1, "0.0"}, {14.0, 0, "14"}, {-2.25, 2, "-2.25"}, {1e300, 2, "-"}};

  // Counted from here, after the label and tables are built. A failing EXPECT_EQ builds its
  // message on the heap, so a wrong text can make the final count differ as well.
  const long long before = AllocationCounter::ThisThread();
  for (const Whole& w : wholes) {
    ui::SetNumber(label, w.value);
    EXPECT_EQ(label.text, w.text);
  }
  for (const Fixed& f : fixed) {
    ui::SetNumber(label, f.value, f.decimals);
    EXPECT_EQ(label.text, f.text);
  }
  EXPECT_EQ(AllocationCounter::ThisThread(), before);
}

}  // namespace
