/*
 * Drains SDL's event queue on each poll and passes the results to Input and Application. Handle
 * deals with quit and mouse events on the spot and sends window, key, finger and controller events
 * to their own handlers. Positions reach Input in drawable pixels with the origin at the bottom
 * left, so they depend on the size cached in the shared SdlWindow, which has to be refreshed when
 * the window changes. Pointer 0 belongs to the mouse, higher ids to fingers, and one controller at
 * a time is followed by its instance id.
 */
#include "desktop/SdlEventPump.h"

#include <SDL.h>

#include <string>

#include "cabin/Application.h"
#include "cabin/Input.h"
#include "cabin/Log.h"
#include "desktop/KeyMap.h"
#include "desktop/SdlWindow.h"

namespace cabin {
namespace {

// A signed 16-bit range reaches one step further below zero than above, so each side has its own
// divisor: 32767 gives exactly 1 and -32768 exactly -1.
float AxisValue(Sint16 raw) {
  return raw >= 0 ? static_cast<float>(raw) / 32767.0f : static_cast<float>(raw) / 32768.0f;
}

// On false, out is left unwritten, so the caller must test the result before reading it.
bool MapAxis(Uint8 axis, GamepadAxis& out) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      out = GamepadAxis::LeftX;
      return true;
    case SDL_CONTROLLER_AXIS_LEFTY:
      out = GamepadAxis::LeftY;
      return true;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      out = GamepadAxis::RightX;
      return true;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      out = GamepadAxis::RightY;
      return true;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      out = GamepadAxis::TriggerLeft;
      return true;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      out = GamepadAxis::TriggerRight;
      return true;
    default:
      return false;
  }
}

bool MapButton(Uint8 button, GamepadButton& out) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      out = GamepadButton::South;
      return true;
    case SDL_CONTROLLER_BUTTON_B:
      out = GamepadButton::East;
      return true;
    case SDL_CONTROLLER_BUTTON_X:
      out = GamepadButton::West;
      return true;
    case SDL_CONTROLLER_BUTTON_Y:
      out = GamepadButton::North;
      return true;
    case SDL_CONTROLLER_BUTTON_START:
      out = GamepadButton::Start;
      return true;
    case SDL_CONTROLLER_BUTTON_BACK:
      out = GamepadButton::Back;
      return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      out = GamepadButton::LeftShoulder;
      return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      out = GamepadButton::RightShoulder;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      out = GamepadButton::DpadUp;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      out = GamepadButton::DpadDown;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      out = GamepadButton::DpadLeft;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      out = GamepadButton::DpadRight;
      return true;
    default:
      return false;
  }
}

// Right is 1 and middle 2 here, whereas SDL numbers middle before right. Buttons without an index
// give -1.
int MouseButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

SdlEventPump::SdlEventPump(std::shared_ptr<SdlWindow> window) : window_(std::move(window)) {
  // A failure is only logged: keyboard, mouse and touch work without controllers.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    Log(std::string("desktop: game controllers unavailable (") + SDL_GetError() + ")");
  // Application gets a size now rather than waiting for a first resize event.
  Application::SetScreenSize(window_->drawableWidth(), window_->drawableHeight());
}

SdlEventPump::~SdlEventPump() {
  // The pad must be closed while its subsystem still runs. The check below covers a constructor
  // whose controller start-up failed.
  if (controller_) SDL_GameControllerClose(controller_);
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlEventPump::OnPollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
}

// With a 1280x720 window over a 2560x1440 drawable both scales are 2, so (100, 50) becomes (200,
// 100) and, once flipped, (200, 1340).
Vec2 SdlEventPump::MousePixels(int x, int y) const {
  const float px = static_cast<float>(x) * window_->pixelScaleX();
  const float py = static_cast<float>(y) * window_->pixelScaleY();
  return Vec2(px, static_cast<float>(window_->drawableHeight()) - py);
}

void SdlEventPump::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      Application::Quit();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      Application::NotifyFocusLost();
      break;
    case SDL_WINDOWEVENT:
      HandleWindow(e);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(e);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as fingers as well
      Input::SetMousePosition(MousePixels(e.motion.x, e.motion.y));
      // Pointer 0 follows the mouse only while the left button is held; plain hovering updates
      // just the mouse position.
      if (Input::GetMouseButton(0)) Input::PointerMove(0, MousePixels(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      const Vec2 at = MousePixels(e.button.x, e.button.y);
      Input::SetMousePosition(at);
      const int index = MouseButtonIndex(e.button.button);
      // The position has already been passed on, so a button without an index still updates that
      // much.
      if (index < 0) break;
      Input::SetMouseButton(index, down);
      if (index == 0) down ? Input::PointerDown(0, at) : Input::PointerUp(0, at);
      break;
    }
    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      // A flipped wheel reports the opposite sign, which is undone here; preciseY keeps fractions
      // of a notch, so a flipped 0.5 is added as -0.5.
      Input::AddScroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFinger(e);
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      HandleController(e);
      break;
    default:
      break;
  }
}

void SdlEventPump::HandleWindow(const SDL_Event& event) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      // The refresh comes first because the drawable getters return cached values and would
      // otherwise hand Application the old size.
      window_->RefreshSize();
      Application::SetScreenSize(window_->drawableWidth(), window_->drawableHeight());
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      Application::NotifyFocusLost();
      break;
    case SDL_WINDOWEVENT_CLOSE:
      Application::Quit();
      break;
    default:
      break;
  }
}

void SdlEventPump::HandleKey(const SDL_Event& event) {
  const SDL_KeyboardEvent& e = event.key;
  // SDL repeats key-down while a key is held; without this, holding F11 would keep toggling
  // fullscreen.
  if (e.repeat) return;
  const Key key = KeyFromScancode(e.keysym.scancode);
  if (key == Key::None) return;
  const bool down = e.type == SDL_KEYDOWN;
  Input::SetKey(key, down);
  if (key == Key::F11 && down) {
    window_->ToggleFullscreen();
    // ToggleFullscreen ends by refreshing the cached size, so the getters are already up to date.
    Application::SetScreenSize(window_->drawableWidth(), window_->drawableHeight());
  }
}

int SdlEventPump::FingerPointer(int64_t finger, bool allocate) {
  // Looking for the finger first keeps its id stable for the whole touch.
  for (int i = 0; i < kMaxFingers; ++i)
    if (fingerUsed_[static_cast<size_t>(i)] && fingers_[static_cast<size_t>(i)] == finger) return i + 1;
  if (!allocate) return 0;
  // The lowest free slot is taken: if fingers hold ids 1 and 2 and the first lifts, the next touch
  // gets 1 again.
  for (int i = 0; i < kMaxFingers; ++i)
    if (!fingerUsed_[static_cast<size_t>(i)]) {
      fingerUsed_[static_cast<size_t>(i)] = true;
      fingers_[static_cast<size_t>(i)] = finger;
      return i + 1;
    }
  return 0;
}

void SdlEventPump::HandleFinger(const SDL_Event& event) {
  const SDL_TouchFingerEvent& e = event.tfinger;
  // SDL gives touches as fractions of the window, so they scale by the drawable size directly:
  // (0.25, 0.25) on 1000x600 becomes (250, 450).
  const Vec2 at(e.x * static_cast<float>(window_->drawableWidth()),
                (1.0f - e.y) * static_cast<float>(window_->drawableHeight()));
  // Only a touch-down may claim a slot, so later events from a finger that found none also give 0.
  const int id = FingerPointer(e.fingerId, e.type == SDL_FINGERDOWN);
  if (id == 0) return;  // more fingers than pointers: the extra ones are ignored
  if (e.type == SDL_FINGERDOWN) {
    Input::PointerDown(id, at);
  } else if (e.type == SDL_FINGERMOTION) {
    Input::PointerMove(id, at);
  } else {
    Input::PointerUp(id, at);
    // The slot is freed on lifting, or later touches would run out of ids; id 3 sits in slot 2.
    fingerUsed_[static_cast<size_t>(id - 1)] = false;
  }
}

void SdlEventPump::HandleController(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (controller_) break;  // one pad drives the game
      // In this event "which" is a device index, while the later ones carry an instance id, so
      // that id is looked up and kept for comparison.
      controller_ = SDL_GameControllerOpen(e.cdevice.which);
      if (controller_) {
        controllerId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
        Input::SetGamepadConnected(true);
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (!controller_ || e.cdevice.which != controllerId_) break;
      SDL_GameControllerClose(controller_);
      controller_ = nullptr;
      controllerId_ = -1;
      Input::SetGamepadConnected(false);
      // A removed pad sends no more events, so axes and buttons are reset by hand; a stick held
      // over at that moment would otherwise stay there.
      for (int a = 0; a < static_cast<int>(GamepadAxis::Count); ++a)
        Input::SetAxis(static_cast<GamepadAxis>(a), 0.0f);
      for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b)
        Input::SetButton(static_cast<GamepadButton>(b), false);
      break;
    case SDL_CONTROLLERAXISMOTION: {
      GamepadAxis axis;
      if (e.caxis.which != controllerId_ || !MapAxis(e.caxis.axis, axis)) break;
      // A stick pushed fully up reads -32768 in SDL, becomes -1 here and 1 after the flip below. X
      // axes and triggers keep their sign.
      float v = AxisValue(e.caxis.value);
      // Sticks read up as positive, like every other "up" in the game.
      if (axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY) v = -v;
      Input::SetAxis(axis, v);
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      GamepadButton button;
      if (e.cbutton.which != controllerId_ || !MapButton(e.cbutton.button, button)) break;
      Input::SetButton(button, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    }
    default:
      break;
  }
}

}  // namespace cabin
