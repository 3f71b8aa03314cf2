/*
 * Turns pointer movement round the centre of the wheel image into a signed wheel angle and shows
 * it by rotating the image. A press refreshes the centre and stores the pointer angle, which each
 * drag then needs as its reference for the change to add. While the wheel is not held, Update
 * winds the angle back to zero.
 */
#include "vehicle/SteeringWheel.h"

#include <algorithm>
#include <cmath>

#include "cabin/Time.h"
#include "cabin/ui/EventTrigger.h"
#include "cabin/ui/Graphic.h"
#include "cabin/ui/PointerEventData.h"
#include "cabin/ui/RectTransform.h"

namespace {
// Touches this close to the hub give no usable direction, so they do not turn the wheel.
constexpr float kDeadZonePixels = 20.0f;
}  // namespace

float SteeringWheel::GetClampedValue() const {
  if (maximumSteeringAngle == 0.0f) return 0.0f;
  return wheelAngle / maximumSteeringAngle;
}

float SteeringWheel::PointerAngle(cabin::Vec2 pointer) const {
  const cabin::Vec2 d = pointer - centerPoint;
  const float length = glm::length(d);
  if (length <= 0.0f) return 0.0f;
  const float cosine = std::clamp(d.y / length, -1.0f, 1.0f);
  return std::acos(cosine) * cabin::kRad2Deg;
}

void SteeringWheel::PressEvent(const cabin::PointerEventData& event) {
  // The window may have been resized since the wheel started, so the centre is taken afresh.
  UpdateRect();
  wheelBeingHeld = true;
  wheelPrevAngle = PointerAngle(event.position);
}

void SteeringWheel::DragEvent(const cabin::PointerEventData& event) {
  const float a = PointerAngle(event.position);
  if (glm::length(event.position - centerPoint) > kDeadZonePixels) {
    // The pointer angle is unsigned, so clockwise motion raises it right of the centre and lowers
    // it on the left: 30 to 40 on the right and 170 to 160 on the left both add 10 degrees.
    if (event.position.x > centerPoint.x)
      wheelAngle += a - wheelPrevAngle;
    else
      wheelAngle -= a - wheelPrevAngle;
  }
  wheelAngle = std::clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
  // Stored even inside the dead zone, so the wheel does not jump when the pointer leaves it.
  wheelPrevAngle = a;
}

void SteeringWheel::ReleaseEvent(const cabin::PointerEventData& event) {
  DragEvent(event);
  wheelBeingHeld = false;
}

void SteeringWheel::UpdateRect() {
  if (!rectT) return;
  cabin::Vec3 corners[4];
  rectT->GetWorldCorners(corners);
  // Under a screen canvas UI world positions are screen pixels already.
  centerPoint = (cabin::Vec2(corners[0]) + cabin::Vec2(corners[2])) * 0.5f;
}

void SteeringWheel::InitEventsSystem() {
  if (eventsHooked_ || !UI_Element) return;
  eventsHooked_ = true;
  cabin::EventTrigger& trigger = cabin::EventTrigger::Of(UI_Element->gameObject());
  // The handlers look the wheel up through this reference on every event and do nothing if it
  // yields null.
  const cabin::Ref<SteeringWheel> self(this);
  trigger.onPointerDown.AddListener([self](const cabin::PointerEventData& e) {
    if (SteeringWheel* w = self.Get()) w->PressEvent(e);
  });
  trigger.onDrag.AddListener([self](const cabin::PointerEventData& e) {
    if (SteeringWheel* w = self.Get()) w->DragEvent(e);
  });
  trigger.onPointerUp.AddListener([self](const cabin::PointerEventData& e) {
    if (SteeringWheel* w = self.Get()) w->ReleaseEvent(e);
  });
}

void SteeringWheel::Start() {
  if (UI_Element) rectT = UI_Element->GetComponent<cabin::RectTransform>();
  InitEventsSystem();
  UpdateRect();
}

void SteeringWheel::Update() {
  if (!wheelBeingHeld && std::fabs(wheelAngle) > 1e-6f) {
    const float step = wheelReleasedSpeed * cabin::Time::deltaTime();
    // Stops at zero instead of overshooting: with a step of 4 degrees, an angle of 3 becomes 0,
    // not -1.
    if (std::fabs(step) > std::fabs(wheelAngle))
      wheelAngle = 0.0f;
    else
      wheelAngle -= std::copysign(step, wheelAngle);
  }
  if (UI_Element) UI_Element->transform().SetLocalEulerAngles(cabin::Vec3(0.0f, 0.0f, -wheelAngle));
}
