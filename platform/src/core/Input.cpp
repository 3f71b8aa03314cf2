/*
 * Keeps the current input in one shared State. Backends push events through the setters, and game
 * code reads them through the getters. Held values last until they change, while the down and up
 * flags and the scroll last until BeginFrame, which Engine::Frame calls as its final step. Event
 * setters ignore repeats, so a flag marks a real change.
 */
#include "cabin/Input.h"

#include <algorithm>

namespace cabin {
namespace {
constexpr int kKeys = static_cast<int>(Key::Count);
constexpr int kMouseButtons = 3;
constexpr int kAxes = static_cast<int>(GamepadAxis::Count);
constexpr int kButtons = static_cast<int>(GamepadButton::Count);

// Held in one struct so that Reset can restore the defaults below in a single assignment.
struct State {
  bool key[kKeys] = {};
  bool keyDown[kKeys] = {};
  bool keyUp[kKeys] = {};
  bool mouse[kMouseButtons] = {};
  bool mouseDown[kMouseButtons] = {};
  bool mouseUp[kMouseButtons] = {};
  Vec2 mousePos{0.0f};
  float scroll = 0.0f;
  Pointer pointers[Input::kMaxPointers];
  int pointerCount = 0;
  Vec3 accel{0.0f, 0.0f, -1.0f};
  bool pad = false;
  float axis[kAxes] = {};
  bool button[kButtons] = {};
  bool buttonDown[kButtons] = {};
};
State s;
// GetPointer returns a reference, so a bad index needs an object that outlives the call.
const Pointer kNoPointer{};

int KeyIndex(Key k) { return static_cast<int>(k); }

// The result points into the array and is good only until BeginFrame closes the gaps there.
Pointer* FindPointer(int id) {
  for (int i = 0; i < s.pointerCount; ++i)
    if (s.pointers[i].id == id) return &s.pointers[i];
  return nullptr;
}
}  // namespace

bool Input::GetKey(Key key) { return s.key[KeyIndex(key)]; }
bool Input::GetKeyDown(Key key) { return s.keyDown[KeyIndex(key)]; }
bool Input::GetKeyUp(Key key) { return s.keyUp[KeyIndex(key)]; }

int Input::pointerCount() { return s.pointerCount; }
const Pointer& Input::GetPointer(int index) {
  return index >= 0 && index < s.pointerCount ? s.pointers[index] : kNoPointer;
}
Vec2 Input::mousePosition() { return s.mousePos; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < kMouseButtons && s.mouse[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kMouseButtons && s.mouseDown[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kMouseButtons && s.mouseUp[b]; }
float Input::mouseScroll() { return s.scroll; }
Vec3 Input::acceleration() { return s.accel; }
bool Input::gamepadConnected() { return s.pad; }
float Input::GetAxis(GamepadAxis a) { return s.axis[static_cast<int>(a)]; }
bool Input::GetButton(GamepadButton b) { return s.button[static_cast<int>(b)]; }
bool Input::GetButtonDown(GamepadButton b) { return s.buttonDown[static_cast<int>(b)]; }

void Input::BeginFrame() {
  std::fill(std::begin(s.keyDown), std::end(s.keyDown), false);
  std::fill(std::begin(s.keyUp), std::end(s.keyUp), false);
  std::fill(std::begin(s.mouseDown), std::end(s.mouseDown), false);
  std::fill(std::begin(s.mouseUp), std::end(s.mouseUp), false);
  std::fill(std::begin(s.buttonDown), std::end(s.buttonDown), false);
  s.scroll = 0.0f;
  // Ended pointers were seen for one frame; the rest become stationary until they move.
  int kept = 0;
  // Packs the survivors in place; kept never passes i, so no unread entry is overwritten. If
  // pointer 4 ended and pointer 7 moved, 7 shifts to slot 0, which means an index does not
  // identify a pointer across frames, but its id does.
  for (int i = 0; i < s.pointerCount; ++i) {
    Pointer p = s.pointers[i];
    if (p.phase == PointerPhase::Ended || p.phase == PointerPhase::Canceled) continue;
    p.phase = PointerPhase::Stationary;
    p.delta = Vec2(0.0f);
    s.pointers[kept++] = p;
  }
  s.pointerCount = kept;
}

void Input::SetKey(Key key, bool down) {
  const int k = KeyIndex(key);
  // Key value 0 is refused along with out-of-range ones. Auto-repeat stops here too, since the key
  // is already down. A press and release within one frame leaves both flags set.
  if (k <= 0 || k >= kKeys || s.key[k] == down) return;
  s.key[k] = down;
  (down ? s.keyDown : s.keyUp)[k] = true;
}

void Input::SetMouseButton(int b, bool down) {
  if (b < 0 || b >= kMouseButtons || s.mouse[b] == down) return;
  s.mouse[b] = down;
  (down ? s.mouseDown : s.mouseUp)[b] = true;
}

void Input::SetMousePosition(Vec2 position) { s.mousePos = position; }
void Input::AddScroll(float steps) { s.scroll += steps; }

void Input::PointerDown(int id, Vec2 position) {
  // An id that is already tracked starts afresh in its own slot.
  Pointer* p = FindPointer(id);
  if (!p) {
    // When the table is full the new pointer is dropped, and its later moves and release find
    // nothing and are ignored.
    if (s.pointerCount >= kMaxPointers) return;
    p = &s.pointers[s.pointerCount++];
  }
  *p = Pointer{id, position, Vec2(0.0f), PointerPhase::Began};
}

void Input::PointerMove(int id, Vec2 position) {
  Pointer* p = FindPointer(id);
  if (!p) return;
  // Adds up all moves within a frame: from 10 to 13 to 18 gives a delta of 8.
  p->delta += position - p->position;
  p->position = position;
  // Began must outlast a move in the same frame, or readers would miss the start.
  if (p->phase != PointerPhase::Began) p->phase = PointerPhase::Moved;
}

void Input::PointerUp(int id, Vec2 position) {
  Pointer* p = FindPointer(id);
  if (!p) return;
  p->delta += position - p->position;
  p->position = position;
  // The entry stays until BeginFrame so the release can be read. A touch that begins and ends
  // between two calls shows only as Ended.
  p->phase = PointerPhase::Ended;
}

void Input::SetAcceleration(Vec3 g) { s.accel = g; }
void Input::SetGamepadConnected(bool connected) { s.pad = connected; }
void Input::SetAxis(GamepadAxis a, float value) { s.axis[static_cast<int>(a)] = value; }
void Input::SetButton(GamepadButton b, bool down) {
  const int i = static_cast<int>(b);
  if (s.button[i] == down) return;
  s.button[i] = down;
  // Gamepad buttons record presses only; there is no release flag.
  if (down) s.buttonDown[i] = true;
}

void Input::Reset() { s = State{}; }

}  // namespace cabin
