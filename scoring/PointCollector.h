#pragma once
// Pays for passes and fines for radars, on the drive's HUD object "Canvas". A pass above 100 km/h
// pays a tenth of the speed in points (to the drive, the lifetime total and the budget); a radar fine
// takes 500 from the budget and from the drive's points. Each shows a floating label (PointObj).
//
// The labels come from a pool of copies of the PointObj template made when the scene is built
// (BuildLabels), children of this object; when every label is still floating, the one nearest to
// fading out is taken again.
#include <vector>

#include "cabin/Component.h"
#include "cabin/Ref.h"
#include "cabin/Scene.h"
#include "cabin/SceneObject.h"

class PathFollover;
class PointObj;
class RoadEngine;

class PointCollector : public cabin::Component {
 public:
  // The side that EarnPoint takes for a radar fine (passes give -1 for left, anything else for right).
  static constexpr int kRadarFine = 5;
  static constexpr int kFine = 500;
  static constexpr float kPayingSpeed = 100.0f;  // km/h; a pass at this speed or below pays nothing

  cabin::Prefab PointObj;  // the label template: a PointObj with its two texts
  cabin::Ref<PathFollover> player;
  cabin::Ref<cabin::SceneObject> Shaker;  // not used here
  int point = 0;                          // points of the last pass
  int totalPoint = 0;                     // pass points of this drive
  cabin::Ref<RoadEngine> re;

  // side -1 / other: a pass on the left / right; kRadarFine: a radar fine.
  void EarnPoint(int side);

  // Makes the pool of labels from the template, hidden. Call while the scene is being built.
  void BuildLabels(int count);

  void Start() override;

 private:
  void Fine();
  void Pay(int side);
  void ShowLabel(float x, std::string_view text);
  ::PointObj* FreeLabel() const;

  std::vector<cabin::Ref<::PointObj>> labels_;
};
