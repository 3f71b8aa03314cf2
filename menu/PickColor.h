#pragma once
// An image that fades to its active or inactive colour (arrows, option choices, city buttons): set
// active, then switch the component on; it blends at 5 per second of real time and switches itself
// off when it arrives. With HasChild the first child's image wears the same colour.
#include "cabin/Component.h"
#include "cabin/Math.h"
#include "cabin/Ref.h"
#include "cabin/ui/Image.h"

class PickColor : public cabin::Component {
 public:
  cabin::Vec4 ActiveColor{0.0f, 1.0f, 0.0f, 1.0f};
  cabin::Vec4 InactiveColor{1.0f, 1.0f, 1.0f, 1.0f};
  bool active = false;
  bool HasChild = false;

  static constexpr float kRate = 5.0f;

  void Start() override;
  void Update() override;

  cabin::Vec4 target() const { return active ? ActiveColor : InactiveColor; }

 private:
  cabin::Ref<cabin::Image> iam;
  cabin::Ref<cabin::Image> myc;
};
