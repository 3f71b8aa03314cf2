/*
 * Moves the group towards one of two heights and switches off on arrival.
 */
#include "cockpit/RadioButtonSlider.h"

#include "cabin/Math.h"
#include "cabin/Time.h"

void RadioButtonSlider::Update() {
  const float target = Sleep ? kSleepHeight : 0.0f;
  cabin::Transform& t = transform();
  if (t.localPosition().y == target) {
    SetEnabled(false);
    return;
  }
  const float step = kUnitsPerSecond * cabin::Time::deltaTime();
  // Any x or z offset is drawn to 0 along with the height.
  t.SetLocalPosition(cabin::MoveTowards(t.localPosition(), cabin::Vec3(0.0f, target, 0.0f), step));
}
