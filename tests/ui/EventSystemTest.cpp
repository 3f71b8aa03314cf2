// Which element gets the pointer: topmost raycast target, same-element clicks, several fingers at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "cabin/ui/Button.h"
#include "cabin/ui/EventSystem.h"
#include "cabin/ui/EventTrigger.h"
#include "cabin/ui/PointerHandler.h"
#include "cabin/ui/Text.h"

using namespace cabin;

namespace {

// Writes every pointer event it gets into a shared journal as "name.kind#pointer".
class Recorder : public Component, public PointerHandler {
 public:
  std::string name;
  std::vector<std::string>* journal = nullptr;
  void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
  void OnDrag(const PointerEventData& e) override { Note("drag", e); }
  void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(const PointerEventData& e) override { Note("click", e); }
  PointerEventData last;

 private:
  void Note(const char* kind, const PointerEventData& e) {
    last = e;
    journal->push_back(name + "." + kind + "#" + std::to_string(e.pointerId));
  }
};

}  // namespace

class EventSystemTest : public UiFixture {
 protected:
  Recorder& Record(Graphic& g, const std::string& name) {
    auto& r = g.gameObject().AddComponent<Recorder>();
    r.name = name;
    r.journal = &journal;
    return r;
  }
  std::vector<std::string> journal;
};

TEST_F(EventSystemTest, TopmostRaycastTargetTakesThePointerAndDecorationsLetItThrough) {
  Image& back = AddImage("back", 100, 100, 400, 400);
  Image& front = AddImage("front", 200, 200, 100, 100);  // later sibling: drawn on top
  Image& glow = AddImage("glow", 150, 150, 300, 300);    // drawn over both, but only decoration
  glow.raycastTarget = false;
  Record(back, "back");
  Record(front, "front");

  Click({250, 250});
  EXPECT_EQ(journal, (std::vector<std::string>{"front.down#0", "front.up#0", "front.click#0"}));
  journal.clear();
  Click({120, 120});
  EXPECT_EQ(journal, (std::vector<std::string>{"back.down#0", "back.up#0", "back.click#0"}));

  // A raycast target without a handler still shields what lies below it.
  glow.raycastTarget = true;
  journal.clear();
  Click({250, 250});
  EXPECT_TRUE(journal.empty());

  // Inactive and disabled elements take nothing.
  glow.gameObject().SetActive(false);
  front.SetEnabled(false);
  journal.clear();
  Click({250, 250});
  EXPECT_EQ(journal, (std::vector<std::string>{"back.down#0", "back.up#0", "back.click#0"}));
}

TEST_F(EventSystemTest, ClickOnlyWhenReleasedOverTheElementThatWasPressed) {
  Image& a = AddImage("a", 0, 0, 100, 100);
  Image& b = AddImage("b", 200, 0, 100, 100);
  Record(a, "a");
  Record(b, "b");
  MouseDown({50, 50});
  Input::SetMousePosition({120, 50});
  engine.RunFrames(1);
  MouseUp({250, 50});
  // Drags and the release go to the pressed element even off it; nobody gets a click.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.down#0", "a.drag#0", "a.drag#0", "a.up#0"}));

  // Leaving and coming back before the release still clicks.
  journal.clear();
  MouseDown({50, 50});
  Input::SetMousePosition({500, 500});
  engine.RunFrames(1);
  MouseUp({60, 60});
  EXPECT_EQ(journal.back(), "a.click#0");
}

TEST_F(EventSystemTest, DragCarriesPositionsAndDeltas) {
  Image& wheel = AddImage("wheel", 0, 0, 400, 400);
  Recorder& r = Record(wheel, "wheel");
  MouseDown({100, 100});
  Input::SetMousePosition({130, 90});
  engine.RunFrames(1);
  EXPECT_EQ(r.last.position, Vec2(130, 90));
  EXPECT_EQ(r.last.delta, Vec2(30, -10));
  EXPECT_EQ(r.last.pressPosition, Vec2(100, 100));
  engine.RunFrames(1);  // no movement, no drag
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(EventSystemTest, FingersAreIndependentAndHandledInIdOrder) {
  Image& gas = AddImage("gas", 1600, 0, 200, 300);
  Image& brake = AddImage("brake", 1300, 0, 200, 300);
  Image& left = AddImage("left", 0, 0, 200, 200);
  Record(gas, "gas");
  Record(brake, "brake");
  Record(left, "left");

  // Two fingers down in the same frame, the higher id first in the input list.
  Input::PointerDown(3, {1700, 100});
  Input::PointerDown(2, {100, 100});
  engine.RunFrames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"left.down#2", "gas.down#3"}));

  // A third finger comes and goes on the brake while the other two are held.
  journal.clear();
  Input::PointerDown(4, {1400, 100});
  engine.RunFrames(1);
  Input::PointerUp(4, {1400, 100});
  engine.RunFrames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"brake.down#4", "brake.up#4", "brake.click#4"}));

  // Finger 2 slides off its button onto the gas pedal and lifts: no click, and the gas still held.
  journal.clear();
  Input::PointerMove(2, {1650, 100});
  engine.RunFrames(1);
  Input::PointerUp(2, {1650, 100});
  engine.RunFrames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"left.drag#2", "left.up#2"}));
  journal.clear();
  Input::PointerUp(3, {1700, 100});
  engine.RunFrames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"gas.up#3", "gas.click#3"}));
}

TEST_F(EventSystemTest, ButtonsClickThroughTheirLabelsAndRemovedListenersStayQuiet) {
  Image& face = AddImage("button", 100, 100, 300, 100);
  auto& button = face.gameObject().AddComponent<Button>();
  SceneObject& label = CreateObject("label", &face.gameObject());
  RectTransform::Of(label).Stretch();
  label.AddComponent<Text>().text = "Devam";

  int first = 0, second = 0;
  const ListenerId a = button.onClick.AddListener([&] { ++first; });
  button.onClick.AddListener([&] { ++second; });
  Click({250, 150});  // lands on the label, which has no handler: the button above it takes it
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);

  EXPECT_TRUE(button.onClick.RemoveListener(a));
  EXPECT_FALSE(button.onClick.RemoveListener(a));
  Click({250, 150});
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);

  // A listener that removes itself while being called runs exactly once.
  ListenerId self = 0;
  int once = 0;
  self = button.onClick.AddListener([&] {
    ++once;
    button.onClick.RemoveListener(self);
  });
  Click({250, 150});
  Click({250, 150});
  EXPECT_EQ(once, 1);
  EXPECT_EQ(second, 4);
}

TEST_F(EventSystemTest, NonInteractableButtonSwallowsClicksAndShowsDisabledTint) {
  Image& below = AddImage("below", 0, 0, 600, 600);
  Record(below, "below");
  Image& face = AddImage("continue", 100, 100, 300, 100);
  auto& button = face.gameObject().AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });

  button.SetInteractable(false);
  Click({250, 150});
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(journal.empty());  // nothing under the disabled button reacts either
  EXPECT_EQ(face.tint, button.disabledColor);
  button.Press();  // a keyboard shortcut goes through the same gate
  EXPECT_EQ(clicks, 0);

  button.SetInteractable(true);
  MouseDown({250, 150});
  EXPECT_EQ(face.tint, button.pressedColor);
  MouseUp({250, 150});
  EXPECT_EQ(face.tint, button.normalColor);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, EventTriggerHandsEventsToAnotherComponent) {
  Image& pedal = AddImage("gas", 0, 0, 100, 100);
  auto& trigger = EventTrigger::Of(pedal.gameObject());
  EXPECT_EQ(&EventTrigger::Of(pedal.gameObject()), &trigger);
  std::vector<std::string> seen;
  trigger.onPointerDown.AddListener([&](const PointerEventData&) { seen.push_back("pressed"); });
  trigger.onPointerUp.AddListener([&](const PointerEventData&) { seen.push_back("released"); });
  Click({50, 50});
  EXPECT_EQ(seen, (std::vector<std::string>{"pressed", "released"}));
}

TEST_F(EventSystemTest, PressedObjectDestroyedBeforeReleaseIsForgotten) {
  Image& a = AddImage("a", 0, 0, 100, 100);
  Record(a, "a");
  MouseDown({50, 50});
  Destroy(a.gameObject());
  engine.RunFrames(1);  // destroyed at the end of this frame
  MouseUp({50, 50});    // must not touch the dead object
  EXPECT_EQ(journal, (std::vector<std::string>{"a.down#0"}));
}
