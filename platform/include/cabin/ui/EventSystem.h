#pragma once
// Sends pointer events to the UI. After input was gathered each frame it handles the mouse (pointer
// 0, left button) first and then every touch in rising pointer id, each on its own: a press goes to
// the handlers of the topmost raycast target under it, drags and the release to the same object, a
// click when the release is over that object again. Handlers run at once, before the fixed steps.
#include <cstdint>

#include "cabin/EngineSystem.h"
#include "cabin/Math.h"

namespace cabin {

class SceneObject;

class EventSystem : public EngineSystem {
 public:
  const char* Name() const override { return "EventSystem"; }
  void OnInput() override;
  void OnSceneUnloading() override;

  // The object whose handlers would take a press at this screen point now (nullptr: none, or the
  // topmost element has no handler). Game code asks this to keep touches on the UI from steering.
  static SceneObject* HandlerAt(Vec2 screenPoint);
  // Whether any raycast target lies under the point.
  static bool IsPointerOverUi(Vec2 screenPoint);

 private:
  struct PointerState {
    int id = -1;  // -1: slot free
    bool down = false;
    Vec2 position{0.0f};
    Vec2 pressPosition{0.0f};
    uint32_t pressIndex = 0;  // handle of the pressed object
    uint32_t pressGeneration = 0;
    uint32_t dragIndex = 0;  // handle of the object that takes this press's drags
    uint32_t dragGeneration = 0;
    bool dragStarted = false;  // a drag went to another object than the pressed one: no click
  };
  // How far a press moves before a list around the pressed control takes it over, in pixels.
  static constexpr float kDragThreshold = 10.0f;
  PointerState* Slot(int id);
  void Press(PointerState& s, Vec2 position);
  void Move(PointerState& s, Vec2 position);
  void Release(PointerState& s, Vec2 position, bool allowClick);
  void Scroll(Vec2 position, float steps);
  static constexpr int kSlots = 11;
  PointerState slots_[kSlots];
};

}  // namespace cabin
