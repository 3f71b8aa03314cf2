#pragma once
// The on-screen steering wheel: a pointer dragged round its centre turns it, and it springs back to
// straight once let go. In wheel mode the touch controls steer the car with its angle.
#include "cabin/Component.h"
#include "cabin/Math.h"
#include "cabin/Ref.h"

namespace cabin {
class Graphic;
class RectTransform;
struct PointerEventData;
}  // namespace cabin

class SteeringWheel : public cabin::Component {
 public:
  cabin::Ref<cabin::Graphic> UI_Element;   // the wheel image (scene reference)
  cabin::Ref<cabin::RectTransform> rectT;  // its rectangle, taken at start
  cabin::Vec2 centerPoint{0.0f};           // wheel centre in screen pixels
  float maximumSteeringAngle = 200.0f;     // full lock, degrees
  float wheelReleasedSpeed = 200.0f;       // return speed after release, degrees per second
  float wheelAngle = 0.0f;                 // degrees, positive = clockwise = right
  float wheelPrevAngle = 0.0f;             // pointer angle at the previous pointer event
  bool wheelBeingHeld = false;

  // wheelAngle as a fraction of full lock, -1 .. 1.
  float GetClampedValue() const;
  float GetAngle() const { return wheelAngle; }

  void PressEvent(const cabin::PointerEventData& event);
  void DragEvent(const cabin::PointerEventData& event);
  void ReleaseEvent(const cabin::PointerEventData& event);
  // Recomputes centerPoint from the image's rectangle on screen.
  void UpdateRect();
  // Hooks the three pointer handlers onto the image's pointer-event list.
  void InitEventsSystem();

  void Start() override;
  void Update() override;

 private:
  // Unsigned angle in degrees (0 .. 180) between screen up and the pointer seen from the centre.
  float PointerAngle(cabin::Vec2 pointer) const;
  bool eventsHooked_ = false;
};
