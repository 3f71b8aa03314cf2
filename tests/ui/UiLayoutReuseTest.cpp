// The layout keeps its lists while nothing it reads has changed. After each kind of change, what the
// running layout lists (hit tests, placements, clips, tints) must be exactly what a layout made from
// nothing lists.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "UiFixture.h"
#include "cabin/ui/Button.h"
#include "cabin/ui/CanvasScaler.h"
#include "cabin/ui/RectMask.h"
#include "ui/UiLayout.h"

using namespace cabin;

namespace {

// Runs the shared UiLayout, which keeps its lists between updates, beside a UiLayout created on
// the spot, and demands identical results from both. Two tests hand a table of named changes to
// one helper that applies a row, updates both layouts and compares them. Nothing is undone between
// rows, so each one starts from the scene the rows before it left, and their order matters. The
// last test looks instead at the tints an update writes into the images when no placement has
// changed.
template <typename V>
bool SameBits(const V& a, const V& b) {
  // Stricter than ==: 0.0 and -0.0 differ, and a NaN matches the same NaN. A kept value therefore
  // has to come from the same arithmetic as a fresh one, not merely be close. It suits only plain
  // values without padding, whose bytes are all meaningful.
  return std::memcmp(&a, &b, sizeof(V)) == 0;
}

void ExpectSameLayout(const UiLayout& running, const UiLayout& fresh, const char* when) {
  // The size check comes first because the loop indexes both lists by the fresh one's size. A
  // failed ASSERT leaves only this function, so the caller goes on to its next change, and the
  // label in the message tells which change failed.
  ASSERT_EQ(running.elements().size(), fresh.elements().size()) << when;
  for (size_t i = 0; i < fresh.elements().size(); ++i) {
    const UiElement& a = running.elements()[i];
    const UiElement& b = fresh.elements()[i];
    // Both layouts read the same live scene, so equal pointers mean the same object in the same
    // place of the drawing order.
    EXPECT_EQ(a.graphic, b.graphic) << when << ", element " << i;
    EXPECT_EQ(a.object, b.object) << when << ", element " << i;
    EXPECT_TRUE(SameBits(a.placement.toScreen, b.placement.toScreen)) << when << ", element " << i;
    EXPECT_TRUE(SameBits(a.placement.rect, b.placement.rect)) << when << ", element " << i;
    EXPECT_EQ(a.placement.clip, b.placement.clip) << when << ", element " << i;
    EXPECT_TRUE(SameBits(a.corners, b.corners)) << when << ", element " << i;
  }
  ASSERT_EQ(running.clips().size(), fresh.clips().size()) << when;
  for (size_t i = 0; i < fresh.clips().size(); ++i)
    EXPECT_TRUE(SameBits(running.clips()[i], fresh.clips()[i])) << when << ", clip " << i;
}

struct Change {
  const char* name;
  std::function<void()> apply;
};

// Applies each change in turn; after it, and again while nothing changes since, the running layout
// must list what a layout made from nothing lists.
template <size_t N>
void ExpectEachChangeLaidOutAfresh(const Change (&changes)[N]) {
  UiLayout& running = UiLayout::Instance();
  // Gives the running layout lists to keep before the first change; without this the first row
  // would test an initial build rather than reuse.
  running.Update();
  for (const Change& change : changes) {
    change.apply();
    running.Update();
    // Made anew for every row, so it can hold nothing from an earlier state of the scene.
    UiLayout fresh;
    fresh.Update();
    ExpectSameLayout(running, fresh, change.name);
    running.Update();  // unchanged since: the kept lists
    ExpectSameLayout(running, fresh, change.name);
  }
}

class UiLayoutReuseTest : public UiFixture {
 protected:
  void SetUp() override {
    // Has to run first: it creates the canvas under which AddImage puts the panel. The tree is
    // then panel (masking) > face (with the button) > label on one canvas, and a lone badge on the
    // other, so a change can hit a clipped chain, its leaf or an unrelated canvas.
    UiFixture::SetUp();
    panel = &AddImage("panel", 100, 100, 600, 400).gameObject();
    panel->AddComponent<RectMask>();
    face = &AddImage("face", 20, 20, 200, 80, panel);
    button = &face->gameObject().AddComponent<Button>();
    label = &AddImage("label", 10, 10, 50, 20, &face->gameObject());
    SceneObject& otherCanvasObject = CreateObject("OtherCanvas");
    otherCanvas = &otherCanvasObject.AddComponent<Canvas>();
    badge = &AddImage("badge", 5, 5, 40, 40, &otherCanvasObject);
  }

  SceneObject* panel = nullptr;
  Image* face = nullptr;
  Button* button = nullptr;
  Image* label = nullptr;
  Canvas* otherCanvas = nullptr;
  Image* badge = nullptr;
};

TEST_F(UiLayoutReuseTest, KeptListsMatchAFreshLayoutAfterEveryKindOfChange) {
  const Change changes[] = {
      {"nothing", [] {}},
      {"label moved by its transform", [&] { label->transform().SetLocalPosition(Vec3(300, 200, 0)); }},
      {"an object made elsewhere", [] { CreateObject("elsewhere"); }},
      {"label moved again", [&] { label->transform().SetLocalPosition(Vec3(310, 200, 0)); }},
      {"face turned", [&] { face->transform().SetLocalEulerAngles(Vec3(0, 0, 12)); }},
      {"panel scaled", [&] { panel->transform().SetLocalScale(Vec3(1.5f, 1.0f, 1.0f)); }},
      {"panel resized, its children follow their anchors",
       [&] { RectTransform::Of(*panel).SetSizeDelta(Vec2(700, 500)); }},
      {"face re-anchored", [&] { RectTransform::Of(face->gameObject()).SetAnchors(Vec2(1, 1), Vec2(1, 1)); }},
      {"face's pivot moved", [&] { RectTransform::Of(face->gameObject()).SetPivot(Vec2(0.5f, 0.5f)); }},
      {"face widened keeping its anchors",
       [&] {
         RectTransform::Of(face->gameObject()).SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 90);
       }},
      {"label hidden", [&] { label->gameObject().SetActive(false); }},
      {"label shown", [&] { label->gameObject().SetActive(true); }},
      {"face's image switched off", [&] { face->SetEnabled(false); }},
      {"face's image switched on", [&] { face->SetEnabled(true); }},
      {"mask switched off", [&] { panel->GetComponent<RectMask>()->SetEnabled(false); }},
      {"an image added", [&] { AddImage("late", 1, 2, 30, 30, panel); }},
      {"other canvas drawn first", [&] { otherCanvas->sortingOrder = -1; }},
      {"canvas scaled", [&] { canvas->scaleFactor = 2.0f; }},
      {"screen resized", [] { Application::SetScreenSize(1280, 720); }},
      {"label moved to the other canvas",
       [&] { label->transform().SetParent(&otherCanvas->transform(), false); }},
      {"other canvas switched off", [&] { otherCanvas->SetEnabled(false); }},
      {"panel destroyed",
       [&] {
         // This row stays last, as panel, face and button point at destroyed objects afterwards.
         // The label survives, having moved to the other canvas two rows earlier. The frame lets
         // the destruction go through before the layouts are compared.
         Destroy(*panel);
         engine.RunFrames(1);
       }},
  };
  ExpectEachChangeLaidOutAfresh(changes);
}

// A frame where only placements move walks again just the subtrees that moved, into the places of
// the lists they had: several at once, nested ones, masks and what they clip, on both canvases.
TEST_F(UiLayoutReuseTest, WalkingAgainOnlyWhatMovedListsWhatAFreshLayoutLists) {
  canvasObject->AddComponent<CanvasScaler>();
  // The dial spans x 800 to 1100 and the panel 100 to 700, so the two are separate masked subtrees
  // that can move in the same frame.
  SceneObject& dial = AddImage("dial", 800, 100, 300, 300).gameObject();
  dial.AddComponent<RectMask>();
  Image& needle = AddImage("needle", 140, 140, 20, 120, &dial);
  Image& tip = AddImage("tip", 0, 100, 20, 20, &needle.gameObject());
  SceneObject& window = AddImage("window", 10, 10, 150, 60, panel).gameObject();
  window.AddComponent<RectMask>();
  // Reaches from 100 to 220 in a window 150 wide: 50 units show and 70 are cut off. The window's
  // mask itself sits inside the panel's.
  Image& clipped = AddImage("clipped", 100, 20, 120, 30, &window);
  auto turn = [](Image& image, float degrees) { image.transform().SetLocalEulerAngles(Vec3(0, 0, degrees)); };
  auto size = [](Image& image, Vec2 to) { RectTransform::Of(image.gameObject()).SetSizeDelta(to); };
  // Angles and positions are absolute, not added up: the needle goes 30, 31, back to 30, then 40
  // and 41. The return to 30 matters because a layout that compared only with the first value it
  // noted would take the needle for unmoved.
  const Change changes[] = {
      {"a needle turns", [&] { turn(needle, 30); }},
      {"the needle turns on and a label moves under the other panel",
       [&] {
         turn(needle, 31);
         label->transform().SetLocalPosition(Vec3(40, 12, 0));
       }},
      {"a child moves and its parent is resized in the same frame",
       [&] {
         // Tip is a child of needle, so one moved subtree lies inside another and both changes
         // have to show up in a single result.
         tip.transform().SetLocalPosition(Vec3(2, 90, 0));
         size(needle, Vec2(24, 140));
       }},
      {"only a rectangle's size", [&] { size(tip, Vec2(30, 30)); }},
      {"a masked window moves: its clip and what it clips",
       [&] { window.transform().SetLocalPosition(Vec3(60, 30, 0)); }},
      {"what a window clips moves inside it",
       [&] { clipped.transform().SetLocalPosition(Vec3(130, 25, 0)); }},
      {"the mask around the window moves, the window moves too",
       [&] {
         panel->transform().SetLocalPosition(Vec3(90, 110, 0));
         window.transform().SetLocalPosition(Vec3(64, 30, 0));
       }},
      {"the last object of one canvas and the other canvas's badge",
       [&] {
         turn(tip, 5);
         badge->transform().SetLocalPosition(Vec3(30, 30, 0));
       }},
      {"a needle back where it was first noted", [&] { turn(needle, 30); }},
      {"an object made elsewhere while the needle turns",
       [&] {
         CreateObject("elsewhere");
         turn(needle, 40);
       }},
      {"a label hidden while the needle turns",
       [&] {
         // Hiding the label shortens the element list by one, so the places of the elements after
         // it shift in the same frame as the needle moves.
         label->gameObject().SetActive(false);
         turn(needle, 41);
       }},
      {"the label shown again, the window moved",
       [&] {
         label->gameObject().SetActive(true);
         window.transform().SetLocalPosition(Vec3(66, 30, 0));
       }},
      {"the scaler's reference",
       [&] { canvasObject->GetComponent<CanvasScaler>()->referenceResolution = Vec2(1280, 720); }},
      {"the scaler's match", [&] { canvasObject->GetComponent<CanvasScaler>()->matchWidthOrHeight = 1.0f; }},
      {"the screen under the scaler", [] { Application::SetScreenSize(2340, 1080); }},
  };
  ExpectEachChangeLaidOutAfresh(changes);
}

TEST_F(UiLayoutReuseTest, TintsFollowTheirSelectablesWhenNothingMoves) {
  UiLayout& layout = UiLayout::Instance();
  layout.Update();
  // With a second pass over an unchanged scene the lists are settled, so the updates below find
  // only the button's colours and state altered, no placement.
  layout.Update();
  button->normalColor = Vec4(0.2f, 0.4f, 0.6f, 1.0f);
  layout.Update();
  EXPECT_EQ(face->tint, button->normalColor);
  button->SetInteractable(false);
  face->tint = Vec4(1.0f);  // set by hand: the next pass tints it again
  layout.Update();
  EXPECT_EQ(face->tint, button->disabledColor);
}

}  // namespace
