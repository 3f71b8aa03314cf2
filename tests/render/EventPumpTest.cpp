// Window and device events as SDL delivers them, through the event pump into cabin::Input and the
// Application hooks. Uses SDL's offscreen video driver, so no display is needed.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "cabin/Application.h"
#include "cabin/Input.h"
#include "cabin/Log.h"
#include "desktop/SdlEventPump.h"
#include "desktop/SdlWindow.h"
#include "render/OffscreenWindow.h"

using namespace cabin;

namespace {

// Sends hand-made SDL events through the real SDL queue and checks what the pump makes of them. A
// test fills in an event, queues it with Push and calls Frame, which starts a new input frame and
// lets the pump drain the queue; the results are then read from Input and Application. Those two
// hold state for the whole process, so SetUp starts from clean input and remembers the screen
// size, and TearDown puts back the size and removes the hook.
class EventPumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldWidth_ = Application::screenWidth();
    oldHeight_ = Application::screenHeight();
    Input::Reset();
    window_ = rendertest::OffscreenWindow();
    if (!window_) GTEST_SKIP() << "SDL cannot open even an offscreen window here";
    pump_ = std::make_unique<SdlEventPump>(window_);
    // Flushing drops only what is already queued, so the pending window events have to be gathered
    // first.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // what opening the window queued
  }
  void TearDown() override {
    pump_.reset();
    // TearDown also runs after SetUp has skipped the test, and then there is no window.
    if (window_) {
      SDL_SetWindowSize(window_->handle(), rendertest::kWindowWidth, rendertest::kWindowHeight);
      window_->RefreshSize();
    }
    Input::Reset();
    // The hook captures a local variable of the test by reference, so it must not outlive the test
    // body.
    Application::SetFocusLostHook(nullptr);
    Application::SetScreenSize(oldWidth_, oldHeight_);
  }
  // SDL copies the event into its queue, so a test may alter the same struct and push it again. A
  // result of 0 would mean that an event filter dropped it.
  void Push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  void Frame() {
    // Has to come before polling: it ends the previous frame's presses and releases, and run
    // afterwards it would wipe out the new ones.
    Input::BeginFrame();
    pump_->OnPollEvents();
  }

  std::shared_ptr<SdlWindow> window_;
  std::unique_ptr<SdlEventPump> pump_;
  int oldWidth_ = 0, oldHeight_ = 0;
};

TEST_F(EventPumpTest, KeysByPositionWithEdgesAndNoRepeats) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  // Only the scancode is filled in, so the key must be found by its position and not by its
  // symbol.
  e.key.keysym.scancode = SDL_SCANCODE_F;
  Push(e);
  Frame();
  EXPECT_TRUE(Input::GetKey(Key::F));
  EXPECT_TRUE(Input::GetKeyDown(Key::F));
  e.key.repeat = 1;  // held keys repeat; the game sees one press
  Push(e);
  Frame();
  EXPECT_TRUE(Input::GetKey(Key::F));
  EXPECT_FALSE(Input::GetKeyDown(Key::F));
  e.type = SDL_KEYUP;
  e.key.repeat = 0;
  Push(e);
  Frame();
  EXPECT_FALSE(Input::GetKey(Key::F));
  EXPECT_TRUE(Input::GetKeyUp(Key::F));
}

TEST_F(EventPumpTest, MouseIsPointerZeroWithTheOriginBottomLeft) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 30;
  e.button.y = 50;
  Push(e);
  Frame();
  ASSERT_EQ(Input::pointerCount(), 1);
  const float h = static_cast<float>(window_->drawableHeight());
  const float sx = window_->pixelScaleX(), sy = window_->pixelScaleY();
  EXPECT_EQ(Input::GetPointer(0).id, 0);
  EXPECT_EQ(Input::GetPointer(0).phase, PointerPhase::Began);
  EXPECT_FLOAT_EQ(Input::GetPointer(0).position.x, 30.0f * sx);
  // SDL counts y from the top in window units. In a drawable 600 pixels high at scale 2, y 50
  // becomes 600 - 100 = 500.
  EXPECT_FLOAT_EQ(Input::GetPointer(0).position.y, h - 50.0f * sy);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));

  e = SDL_Event{};
  e.type = SDL_MOUSEMOTION;
  // The relative motion fields stay zero, so the delta of 10 has to come from the positions, 40 -
  // 30.
  e.motion.x = 40;
  e.motion.y = 50;
  Push(e);
  Frame();
  EXPECT_EQ(Input::GetPointer(0).phase, PointerPhase::Moved);
  EXPECT_FLOAT_EQ(Input::GetPointer(0).delta.x, 10.0f * sx);

  // Touches also arrive as mouse events from SDL's touch mouse; those must not add a second press.
  e = SDL_Event{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.which = SDL_TOUCH_MOUSEID;
  e.button.button = SDL_BUTTON_RIGHT;
  Push(e);
  e.type = SDL_MOUSEBUTTONUP;
  // Back to the real mouse, or this release would be passed over like the touch press before it.
  e.button.which = 0;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 40;
  e.button.y = 50;
  Push(e);
  Frame();
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_EQ(Input::GetPointer(0).phase, PointerPhase::Ended);
  // An ended pointer stays readable for one frame and is gone in the next.
  Frame();
  EXPECT_EQ(Input::pointerCount(), 0);
}

TEST_F(EventPumpTest, FingersGetTheirOwnPointersAndSlotsAreReused) {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 7001;
  e.tfinger.x = 0.25f;
  e.tfinger.y = 0.25f;
  Push(e);
  e.tfinger.fingerId = 42;
  e.tfinger.x = 0.75f;
  Push(e);
  Frame();
  ASSERT_EQ(Input::pointerCount(), 2);
  // Fingers are numbered by slot from 1, since 0 is the mouse; SDL's own ids, 7001 and 42, do not
  // show through.
  EXPECT_EQ(Input::GetPointer(0).id, 1);
  EXPECT_EQ(Input::GetPointer(1).id, 2);
  EXPECT_FLOAT_EQ(Input::GetPointer(0).position.x, 0.25f * static_cast<float>(window_->drawableWidth()));
  EXPECT_FLOAT_EQ(Input::GetPointer(0).position.y, 0.75f * static_cast<float>(window_->drawableHeight()));

  e.type = SDL_FINGERUP;
  e.tfinger.fingerId = 7001;
  Push(e);
  Frame();
  Frame();
  ASSERT_EQ(Input::pointerCount(), 1);
  EXPECT_EQ(Input::GetPointer(0).id, 2);
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 99;  // takes the freed first slot
  Push(e);
  Frame();
  ASSERT_EQ(Input::pointerCount(), 2);
  // GetPointer takes a place in the list, not an id: the remaining finger moved up to place 0 and
  // the new one came in behind it with the freed id 1.
  EXPECT_EQ(Input::GetPointer(1).id, 1);
  // A finger the pump never saw go down is ignored.
  e.type = SDL_FINGERMOTION;
  e.tfinger.fingerId = 12345;
  Push(e);
  Frame();
  EXPECT_EQ(Input::pointerCount(), 2);
}

TEST_F(EventPumpTest, FocusLossAndResizeReachTheApplication) {
  int focusLost = 0;
  Application::SetFocusLostHook([&focusLost] { ++focusLost; });
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(window_->handle());
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(e);
  e.window.event = SDL_WINDOWEVENT_MINIMIZED;
  Push(e);
  Frame();
  // Losing focus and being minimized each call the hook, even within one frame.
  EXPECT_EQ(focusLost, 2);

  SDL_SetWindowSize(window_->handle(), 400, 300);
  // The event's own size fields stay zero, so the new screen size must be read from the window.
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  Push(e);
  Frame();
  EXPECT_EQ(Application::screenWidth(), window_->drawableWidth());
  EXPECT_EQ(Application::screenHeight(), window_->drawableHeight());
  EXPECT_EQ(window_->drawableWidth(), 400);
}

}  // namespace
