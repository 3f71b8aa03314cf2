#pragma once
// The root of a screen-space user interface. A canvas lays out the UI objects below it over the whole
// screen: its object is placed at the screen centre and scaled by the canvas scale (so UI world
// positions are screen pixels), and its rectangle is the screen in canvas units. Canvases
// are drawn by sortingOrder, then in creation order; a canvas below another canvas is just part of it.
#include <vector>

#include "cabin/Component.h"
#include "cabin/Math.h"
#include "cabin/ui/Rect.h"

namespace cabin {

class Canvas : public Component {
 public:
  Canvas();
  ~Canvas() override;

  int sortingOrder = 0;
  // Screen pixels per canvas unit when the object has no enabled CanvasScaler.
  float scaleFactor = 1.0f;

  // Screen pixels per canvas unit now (the scaler's when there is one).
  float EffectiveScale() const;
  // The screen in canvas units, centred on the canvas object (its pivot is the middle).
  Rect rect() const;
  // Writes this frame's placement into the canvas object's transform.
  void PlaceOnScreen();
  // The same, handing back ScreenMatrix() and rect() as they read now, from one reading of the screen
  // and the scale (the scaler's is worked out with logarithms).
  void PlaceOnScreen(Mat4& screenMatrix, Rect& rect);
  // Canvas units -> screen pixels, whatever the canvas object hangs under.
  Mat4 ScreenMatrix() const;
  void Awake() override { PlaceOnScreen(); }

  // The screen the UI lays out for: the application's size, or 1920 x 1080 when it reports none.
  static Vec2 ScreenSize();
  // Every canvas that exists, in creation order.
  static const std::vector<Canvas*>& All();
  // The nearest canvas on this object or an ancestor, nullptr when it is not in a UI.
  static Canvas* Of(const SceneObject& object);

  unsigned long long creationOrder() const { return creationOrder_; }

 private:
  unsigned long long creationOrder_ = 0;
};

}  // namespace cabin
