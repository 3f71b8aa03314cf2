#pragma once
// The layout pass: walks the active canvases in drawing order, brings every rectangle in line with
// its parent, and lists each enabled graphic with where it lands on screen. The event system uses the
// list to find what is under a pointer, the draw list is filled from it. Pointers in the list are valid
// until objects are destroyed (the end of the frame); the list is redone before each use.
#include <vector>

#include "cabin/Math.h"
#include "cabin/ui/Graphic.h"

namespace cabin {

class SceneObject;
class Canvas;

struct UiElement {
  Graphic* graphic;
  SceneObject* object;
  UiPlacement placement;
  Vec2 corners[4];  // screen pixels: bottom-left, bottom-right, top-right, top-left
};

class UiLayout {
 public:
  static UiLayout& Instance();

  // Lays out every visible canvas for the current screen (Canvas::ScreenSize).
  void Update();
  const std::vector<UiElement>& elements() const { return elements_; }
  const std::vector<Vec4>& clips() const { return clips_; }

  // The topmost raycast target under a screen point, nullptr when none.
  const UiElement* Raycast(Vec2 point) const;

 private:
  void Walk(SceneObject& object, const Mat4& parentMatrix, const Rect& parentRect, int clip, bool root);
  std::vector<Canvas*> roots_;
  std::vector<UiElement> elements_;
  std::vector<Vec4> clips_;
};

// Whether a point lies inside a convex quad given counter-clockwise (either winding is accepted).
bool QuadContains(const Vec2 corners[4], Vec2 point);

}  // namespace cabin
