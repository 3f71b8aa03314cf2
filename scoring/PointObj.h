#pragma once
// The floating label of a pass or a fine: it rises 15 units a second and fades out over one second.
// Labels are pooled by the PointCollector (a drive creates no objects), so where a one-off label
// would destroy itself, this one switches its object off and waits to be shown again; showing it
// starts it afresh at full opacity.
#include <string_view>

#include "cabin/Component.h"
#include "cabin/Ref.h"

namespace cabin {
class Text;
}  // namespace cabin

class PointObj : public cabin::Component {
 public:
  float a = 1.0f;  // opacity, 1 -> 0
  cabin::Ref<cabin::Text> myText;
  cabin::Ref<cabin::Text> childText;  // its shadow

  // Sets the label's text.
  void putPoint(std::string_view x);

  void OnEnable() override;
  void Update() override;

 private:
  void ApplyOpacity();
};
