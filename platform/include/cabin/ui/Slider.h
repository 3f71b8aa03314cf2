#pragma once
// A value between minValue and maxValue, set by pressing or dragging along the slider. The fill
// rectangle stretches from the start to the value and the handle sits at the value; a pointer maps to
// a value along the fill's parent (or the handle's parent, or the slider itself).
#include "cabin/Ref.h"
#include "cabin/ui/RectTransform.h"
#include "cabin/ui/Selectable.h"
#include "cabin/ui/UiEvent.h"

namespace cabin {

class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  UiEvent<float> onValueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  bool wholeNumbers() const { return whole_; }
  // Bounds in either order; the value is brought inside.
  void SetRange(float min, float max);
  void SetWholeNumbers(bool whole);

  float value() const { return value_; }
  float normalizedValue() const;
  // Clamped (and rounded for whole numbers); calls the listeners when the value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  void SetNormalizedValue(float t);

  void Start() override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  bool HandlesDrag() const override { return true; }

 private:
  float Clean(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals() const;
  void SetFromPointer(Vec2 screenPoint);
  float min_ = 0.0f;
  float max_ = 1.0f;
  bool whole_ = false;
  float value_ = 0.0f;
};

}  // namespace cabin
