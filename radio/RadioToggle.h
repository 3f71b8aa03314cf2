#pragma once
// One row of the options' station list: ticking it stores "Radio" + radioNo = 1, unticking deletes
// the key, so the drive's station set offers exactly the ticked stations.
#include <cstdint>

#include "cabin/Component.h"
#include "cabin/Ref.h"

namespace cabin {
class Text;
class Toggle;
}  // namespace cabin

class RadioToggle : public cabin::Component {
 public:
  cabin::Ref<cabin::Toggle> iam;  // the row's check box
  int32_t radioNo = 0;            // the station number of the row
  cabin::Ref<cabin::Text> RadioName;

  // Wired to the check box's value change.
  void RadioToggler();

  void Awake() override;
};
