#pragma once
// A lit arc of a dashboard dial that shows a fraction (the rev counter's and the speedometer's fill):
// a ring of segments in the object's local x/y plane, facing -z like the dial face, sweeping
// clockwise from startAngle over sweepAngle degrees (0 = straight up). Only the lit part is drawn;
// the index list is rewritten in place when the number of lit segments changes.
#include <memory>

#include "cabin/Component.h"
#include "cabin/Math.h"

namespace cabin {
class Mesh;
}  // namespace cabin

class GaugeArc : public cabin::Component {
 public:
  float fillAmount = 0.0f;  // 0..1
  float innerRadius = 0.05f;
  float outerRadius = 0.06f;
  float startAngle = -135.0f;
  float sweepAngle = 270.0f;
  int segments = 54;
  cabin::Vec4 color{1.0f};

  int litSegments() const { return lit_; }

  void Awake() override;
  void LateUpdate() override;

 private:
  void Build();
  void ShowLit(int lit);

  std::shared_ptr<cabin::Mesh> mesh_;
  int lit_ = -1;
};
