/*
 * Keeps a number within a range and shows it through the anchors of a fill and a handle. Changes
 * from code and from the pointer meet in Set, which cleans the value, stores it, moves the visuals
 * and only then notifies, so a listener finds everything up to date.
 */
#include "cabin/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "cabin/SceneObject.h"
#include "cabin/Transform.h"

namespace cabin {

void Slider::SetRange(float min, float max) {
  if (!(min == min) || !(max == max)) return;  // NaN bounds would poison every later value
  if (min > max) std::swap(min, max);
  min_ = min;
  max_ = max;
  // Fits the stored value to the new range: 8 under a new range of 0 to 5 becomes 5, and listeners
  // hear of it.
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
  whole_ = whole;
  Set(value_, true);
}

float Slider::Clean(float v) const {
  // NaN is the one value unequal to itself, and clamp would let it through.
  if (!(v == v)) v = min_;
  v = std::clamp(v, min_, max_);
  return whole_ ? std::round(v) : v;
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }
void Slider::SetNormalizedValue(float t) { Set(LerpUnclamped(min_, max_, Clamp01(t)), true); }

void Slider::Set(float v, bool notify) {
  const float cleaned = Clean(v);
  const bool changed = cleaned != value_;
  value_ = cleaned;
  // Runs even when the value is unchanged, since a new range moves the fraction shown.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::Start() { UpdateVisuals(); }

void Slider::UpdateVisuals() const {
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const int axis = vertical ? 1 : 0;
  const float t = normalizedValue();
  // At t = 0.3 the fill spans 0 to 0.3 of its parent along the axis, or 0.7 to 1 when reversed.
  if (RectTransform* fill = fillRect.Get()) {
    Vec2 lo(0.0f), hi(1.0f);
    if (reversed)
      lo[axis] = 1.0f - t;
    else
      hi[axis] = t;
    fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vec2 lo(0.0f), hi(1.0f);
    lo[axis] = hi[axis] = reversed ? 1.0f - t : t;
    handle->SetAnchors(lo, hi);
  }
}

void Slider::SetFromPointer(Vec2 point) {
  const RectTransform* area = nullptr;
  // The fill's parent is tried first, then the handle's: anchors are fractions of that rectangle,
  // so the pointer must be measured against the same one.
  for (RectTransform* part : {fillRect.Get(), handleRect.Get()})
    if (!area && part && part->transform().parent())
      area = part->transform().parent()->gameObject().GetComponent<RectTransform>();
  if (!area) area = GetComponent<RectTransform>();
  if (!area) return;
  Vec3 world[4];
  area->GetWorldCorners(world);
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  // Project onto the area's own axis, so a turned slider still follows the finger.
  const Vec2 origin(world[0]);
  // Corner 0 is lower left, 1 lower right and 3 upper left.
  const Vec2 axis = vertical ? Vec2(world[3]) - origin : Vec2(world[1]) - origin;
  const float length2 = glm::dot(axis, axis);
  if (length2 <= 0.0f) return;
  // With an axis of (200, 0), a point 50 along it gives 10000 / 40000 = 0.25.
  float t = Clamp01(glm::dot(point - origin, axis) / length2);
  if (reversed) t = 1.0f - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& event) {
  Selectable::OnPointerDown(event);
  if (interactable()) SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
  if (interactable()) SetFromPointer(event.position);
}

}  // namespace cabin
