/*
 * Answers whether a press or a full tap landed on a scene object, by casting a ray from the main
 * camera through the pointer. Both methods scan the frame's pointers first and then the mouse
 * button edges, which catch clicks too quick for the pointer phases.
 */
#include "menu/WorldTap.h"

#include "cabin/Input.h"
#include "cabin/Physics.h"
#include "cabin/render/Camera.h"
#include "cabin/ui/EventSystem.h"

namespace {

bool Under(const cabin::SceneObject& object, cabin::Vec2 screen) {
  if (cabin::EventSystem::IsPointerOverUi(screen)) return false;
  const cabin::Camera* camera = cabin::Camera::main();
  if (!camera) return false;
  cabin::RaycastHit hit;
  if (!cabin::Physics::Raycast(camera->transform().position(), camera->ScreenPointToDirection(screen), hit))
    return false;
  return hit.gameObject() == &object;
}

}  // namespace

bool WorldTap::PressBeganOn(const cabin::SceneObject& object) {
  for (int i = 0; i < cabin::Input::pointerCount(); ++i) {
    const cabin::Pointer& p = cabin::Input::GetPointer(i);
    if (p.phase == cabin::PointerPhase::Began && Under(object, p.position)) return true;
  }
  // A quick click can go down and up within one frame, which leaves the mouse's pointer ended.
  return cabin::Input::GetMouseButtonDown(0) && Under(object, cabin::Input::mousePosition());
}

// The caller owns pressedHere and must keep it between frames, since press and release usually
// arrive in different calls. All pointers share that one flag.
bool WorldTap::ReleasedOn(const cabin::SceneObject& object, bool& pressedHere) {
  bool released = false;
  for (int i = 0; i < cabin::Input::pointerCount(); ++i) {
    const cabin::Pointer& p = cabin::Input::GetPointer(i);
    if (p.phase == cabin::PointerPhase::Began && Under(object, p.position)) pressedHere = true;
    if (p.phase == cabin::PointerPhase::Ended && pressedHere) {
      released = released || Under(object, p.position);
      // Cleared even when the release missed the object, so a press dragged away is spent.
      pressedHere = false;
    }
  }
  // The mouse's own edges, for a click that went down and up within one frame.
  const cabin::Vec2 mouse = cabin::Input::mousePosition();
  // After a release already counted above, the flag is not armed again. Otherwise a one-frame
  // click arms it here and is answered just below.
  if (cabin::Input::GetMouseButtonDown(0) && !released && Under(object, mouse)) pressedHere = true;
  if (cabin::Input::GetMouseButtonUp(0) && pressedHere) {
    released = Under(object, mouse);
    pressedHere = false;
  }
  return released;
}
