#pragma once
// Input state of the current frame: keys, pointers (mouse as pointer 0 and touches), device
// acceleration in g, and a gamepad. The platform backend (or a test) writes it before the frame.
#include <array>
#include <cstdint>

#include "cabin/Math.h"

namespace cabin {

enum class Key : uint8_t {
  None,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  Up,
  Down,
  Left,
  Right,
  Space,
  Return,
  Escape,
  Tab,
  Backspace,
  LeftShift,
  RightShift,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};

enum class PointerPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Pointer {
  int id = 0;           // 0 is the mouse; touches use their finger id + 1
  Vec2 position{0.0f};  // pixels, origin bottom-left, y up
  Vec2 delta{0.0f};     // movement this frame in pixels
  PointerPhase phase = PointerPhase::Began;
};

enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };
enum class GamepadButton : uint8_t {
  South,
  East,
  West,
  North,
  Start,
  Back,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Count
};

class Input {
 public:
  static constexpr int kMaxPointers = 10;

  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);  // went down this frame
  static bool GetKeyUp(Key key);    // went up this frame

  static int pointerCount();
  static const Pointer& GetPointer(int index);
  static Vec2 mousePosition();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static float mouseScroll();  // wheel steps this frame

  static Vec3 acceleration();  // in g; resting flat on a table reads (0, 0, -1)
  static bool gamepadConnected();
  static float GetAxis(GamepadAxis axis);  // sticks -1..1, triggers 0..1
  static bool GetButton(GamepadButton button);
  static bool GetButtonDown(GamepadButton button);

  // --- written by the backend or a test ---
  static void BeginFrame();  // clears the per-frame edges and deltas, drops ended pointers
  static void SetKey(Key key, bool down);
  static void SetMouseButton(int button, bool down);
  static void SetMousePosition(Vec2 position);
  static void AddScroll(float steps);
  static void PointerDown(int id, Vec2 position);
  static void PointerMove(int id, Vec2 position);
  static void PointerUp(int id, Vec2 position);
  static void SetAcceleration(Vec3 g);
  static void SetGamepadConnected(bool connected);
  static void SetAxis(GamepadAxis axis, float value);
  static void SetButton(GamepadButton button, bool down);
  static void Reset();
};

}  // namespace cabin
