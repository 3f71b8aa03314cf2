// The cabin view: the mirror and hand toggles, and the look-around with its limit, its excluded
// control areas and its return to straight ahead.
#include <gtest/gtest.h>

#include "cabin/Input.h"
#include "cabin/PersistentStore.h"
#include "cabin/Time.h"
#include "cockpit/ChamRotator.h"
#include "cockpit/HandToggle.h"
#include "cockpit/MirrorToggle.h"
#include "road/ProfileStore.h"
#include "store/StoreTestSupport.h"
#include "ui/UiFixture.h"

namespace {

// Drives the cabin components one frame at a time from stored profile values and simulated input,
// then reads the result from the scene: the active flag of a child object, or the yaw of the seat
// anchor. The toggle test needs its temporary store to be current before it writes the profile,
// and withdraws it before the store is destroyed. The look-around tests share a fixture whose
// pointer state is global, so it is reset on both sides of each test. Input set between frames is
// acted on by the next frame, which is why an engine step follows each press, move or release.
TEST(CabinToggles, OnlyOneShowsAtTheStartAndTheMessagesFollow) {
  storetest::TempDir dir;
  auto store = cabin::PersistentStore::Open((dir.path() / "p.sqlite").string());
  cabin::PersistentStore::SetCurrent(store.get());
  // Only an exact 1 shows the objects. The values 2 and -1 would show them if the stored number
  // were read as a plain true or false.
  for (int stored : {1, 0, 2, -1}) {
    cabin::Engine engine;
    ProfileStore::SetInt(ProfileKey::Mirror, stored);
    ProfileStore::SetInt(ProfileKey::Hands, stored);
    cabin::SceneObject& mirrors = cabin::CreateObject("MirrorSet");
    mirrors.SetTag("Mirrors");
    mirrors.AddComponent<MirrorToggle>();
    cabin::SceneObject& glass = cabin::CreateObject("Glass", &mirrors);
    cabin::SceneObject& hands = cabin::CreateObject("HandSet");
    hands.SetTag("Hands");
    hands.AddComponent<HandToggle>();
    cabin::SceneObject& model = cabin::CreateObject("Model", &hands);
    // The children were created after the toggles were added, so a frame has to run before their
    // state is checked.
    engine.RunFrames(1);
    EXPECT_EQ(glass.activeSelf(), stored == 1) << stored;
    EXPECT_EQ(model.activeSelf(), stored == 1) << stored;
    // The message carries the opposite of what is showing: with 2 stored the glass is hidden, so 1
    // is sent and must show it at once, without another frame.
    mirrors.SendMessage("Mirrors", stored == 1 ? 0 : 1);
    hands.SendMessage("Hands", stored == 1 ? 0 : 1);
    EXPECT_EQ(glass.activeSelf(), stored != 1);
    EXPECT_EQ(model.activeSelf(), stored != 1);
  }
  // The store is a local, so the global pointer would dangle once the test returns. The store
  // itself is destroyed before the directory holding its file, because it was declared later.
  cabin::PersistentStore::SetCurrent(nullptr);
}

class LookAroundTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    cabin::Input::Reset();
    anchor = &cabin::CreateObject("SeatAnchor");
    look = &cabin::CreateObject("CamRota").AddComponent<ChamRotator>();
    look->MyCam = anchor;
    // This image is the control area that must not turn the view; the pedal touch at (1700, 100)
    // further down lands on it.
    look->gaspos = &cabin::RectTransform::Of(AddImage("Gas", 1620, 0, 300, 300).gameObject());
  }
  void TearDown() override {
    cabin::Input::Reset();
    UiFixture::TearDown();
  }
  // Euler angles may come back as 0 to 360, so a view turned 60 degrees the negative way could
  // read 300. The signed difference from zero gives -60, which can be compared with the limits.
  float Yaw() const { return cabin::DeltaAngle(0.0f, anchor->transform().localEulerAngles().y); }
  // One frame with finger 1 moved by dx pixels from where it is.
  void Swipe(float dx, cabin::Vec2& at) {
    // The position is the caller's own variable, so swipes add up: thirty of -20 pixels carry a
    // finger from 960 to 360.
    at.x += dx;
    cabin::Input::PointerMove(1, at);
    engine.RunFrames(1);
  }
  cabin::SceneObject* anchor = nullptr;
  ChamRotator* look = nullptr;
};

TEST_F(LookAroundTest, WithoutATouchTheViewSwingsBackFromTenDegreesAfterPointEightSeconds) {
  engine.RunFrames(1);
  EXPECT_NEAR(Yaw(), 10.0f, 1e-3f);
  engine.RunFrames(46);  // 0.78 s
  EXPECT_NEAR(Yaw(), 10.0f, 1e-3f) << "held until 0.8 s";
  // That makes 50 frames, or 0.83 s, just past the hold, so the test asks only that the swing has
  // begun.
  engine.RunFrames(3);
  EXPECT_LT(Yaw(), 10.0f);
  engine.RunFrames(120);
  EXPECT_NEAR(Yaw(), 0.0f, 1e-3f);
}

TEST_F(LookAroundTest, ALongSwipeStopsAtSixtyDegreesEitherWay) {
  // The view is not reset between the passes. The second one starts near +60 degrees and has to
  // cross the whole range to -60.
  for (float direction : {-1.0f, 1.0f}) {
    cabin::Vec2 at(960, 540);
    cabin::Input::PointerDown(1, at);
    engine.RunFrames(1);
    // 120 steps of 40 pixels are 4800 pixels, far more than the turn needs, so most of the swipe
    // pushes against the limit.
    for (int i = 0; i < 120; ++i) {
      Swipe(direction * 40.0f, at);
      ASSERT_LE(std::fabs(look->Angle), 60.0f);
      ASSERT_LE(std::fabs(Yaw()), 60.0f + 1e-3f);
    }
    EXPECT_EQ(look->Angle, -direction * 60.0f) << "a swipe to the left turns the view to the right";
    EXPECT_NEAR(Yaw(), -direction * 60.0f, 0.5f);
    cabin::Input::PointerUp(1, at);
    engine.RunFrames(1);
  }
}

TEST_F(LookAroundTest, ATouchOnAControlNeitherTurnsNorHoldsTheView) {
  cabin::Vec2 at(960, 540);
  cabin::Input::PointerDown(1, at);
  engine.RunFrames(1);
  for (int i = 0; i < 30; ++i) Swipe(-20.0f, at);
  cabin::Input::PointerUp(1, at);
  engine.RunFrames(1);
  const float turned = Yaw();
  // The later checks look for a drop of more than one degree, which means something only if the
  // view was clearly turned first.
  ASSERT_GT(turned, 20.0f);

  // The gas pedal is held and dragged for the next two seconds.
  cabin::Vec2 pedal(1700, 100);
  cabin::Input::PointerDown(2, pedal);
  const double released = cabin::Time::time();
  bool returning = false;
  while (cabin::Time::time() - released < 2.0) {
    // The pedal finger keeps moving but alternates by 5 pixels, so it never drifts off the
    // control.
    pedal.x += (static_cast<int>(cabin::Time::frameCount()) % 2) ? 5.0f : -5.0f;
    cabin::Input::PointerMove(2, pedal);
    engine.RunFrames(1);
    const double since = cabin::Time::time() - released;
    // Nothing is checked between 0.95 and 1.05 s, which leaves room for the frame in which the
    // return starts.
    if (since < 0.95) {
      ASSERT_NEAR(Yaw(), turned, 1e-3f) << "held for a second after the last turning touch";
    }
    if (since > 1.05 && Yaw() < turned - 1.0f) returning = true;
  }
  EXPECT_TRUE(returning) << "the pedal touch does not hold the view";
  EXPECT_LT(Yaw(), 1.0f);
}

TEST_F(LookAroundTest, TheRightMouseButtonDragsTheViewToo) {
  // One second gets past the 0.8 s opening hold, so the drag does not start from the untouched 10
  // degrees.
  engine.RunFrames(60);
  cabin::Input::SetMousePosition({960, 540});
  cabin::Input::SetMouseButton(1, true);
  engine.RunFrames(1);
  for (int i = 1; i <= 20; ++i) {
    cabin::Input::SetMousePosition({960.0f - 20.0f * static_cast<float>(i), 540});
    engine.RunFrames(1);
  }
  EXPECT_GT(Yaw(), 20.0f);
  cabin::Input::SetMouseButton(1, false);
  const float turned = Yaw();
  // The pointer jumps from 560 to 200, a distance that would show clearly if movement alone turned
  // the view. One frame is also too short for the return to begin.
  cabin::Input::SetMousePosition({200, 540});  // moving without the button turns nothing
  engine.RunFrames(1);
  EXPECT_NEAR(Yaw(), turned, 1e-3f);
}

}  // namespace
