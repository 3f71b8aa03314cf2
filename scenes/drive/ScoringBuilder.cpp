#include "scenes/drive/ScoringBuilder.h"

#include <string_view>

#include "cabin/Physics.h"
#include "cabin/Scene.h"
#include "cabin/ui/RectTransform.h"
#include "cabin/ui/Text.h"
#include "road/RoadEngine.h"
#include "scenes/ui/UiKit.h"
#include "scoring/Diamond.h"
#include "scoring/PassDetector.h"
#include "scoring/PointCollector.h"
#include "scoring/PointObj.h"
#include "scoring/RadarPen.h"

using cabin::Vec2;
using cabin::Vec3;
using cabin::Vec4;

namespace {

// Labels float at most a second, and passes come a few seconds apart: eight are never all in use.
constexpr int kLabelPool = 8;
// The detectors reach from just outside the car's side to the middle of the next lane, so a car in
// the next lane is passed close and one two lanes over is not. They are short, so a car counts only
// once it is right beside.
constexpr float kDetectorInner = 1.2f;
constexpr float kDetectorOuter = 4.0f;
const Vec3 kDetectorSize{kDetectorOuter - kDetectorInner, 1.6f, 2.0f};

const Vec4 kPointColour{1.0f, 0.86f, 0.2f, 1.0f};
const Vec4 kShadowColour{0.0f, 0.0f, 0.0f, 0.9f};
const Vec2 kLabelSize{1400.0f, 140.0f};
constexpr float kLabelFont = 96.0f;

cabin::Text& LabelText(cabin::SceneObject& parent, std::string_view name, Vec2 offset, const Vec4& colour) {
  cabin::SceneObject& o = ui::Element(name, parent, ui::Centred(kLabelSize, offset));
  return ui::Label(o, "", kLabelFont, cabin::TextAnchor::MiddleCenter, colour);
}

// The template of a floating label: the shadow first, so the text draws over it.
cabin::SceneObject& PointLabel(cabin::SceneObject* parent) {
  cabin::SceneObject& label = cabin::CreateObject("PointObj", parent);
  cabin::RectTransform::Of(label).Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, kLabelSize);
  auto& floating = label.AddComponent<PointObj>();
  floating.childText = LabelText(label, "Shadow", {5.0f, -5.0f}, kShadowColour);
  floating.myText = LabelText(label, "Text", {0.0f, 0.0f}, kPointColour);
  return label;
}

void AddDetector(cabin::SceneObject& car, const char* name, int side) {
  cabin::SceneObject& o = cabin::CreateObject(name, &car);
  const float x = static_cast<float>(side) * 0.5f * (kDetectorInner + kDetectorOuter);
  o.transform().SetLocalPosition(Vec3(x, 0.0f, 0.0f));
  auto& zone = o.AddComponent<cabin::BoxCollider>();
  zone.isTrigger = true;
  zone.size = kDetectorSize;
  zone.center = Vec3(0.0f, 0.5f * kDetectorSize.y, 0.0f);
  o.AddComponent<PassDetector>().side = side;
}

}  // namespace

DriveScoring BuildScoring(cabin::SceneObject& canvas, RoadEngine& road, cabin::SceneObject& playerCar) {
  PointCollector& collector = canvas.AddComponent<PointCollector>();
  collector.re = road;
  collector.PointObj = PointLabel;
  collector.BuildLabels(kLabelPool);

  AddDetector(playerCar, "PassLeft", -1);
  AddDetector(playerCar, "PassRight", 1);

  if (cabin::SceneObject* radar = road.Radar.Get()) {
    RadarPen& pen = radar->AddComponent<RadarPen>();
    if (cabin::Transform* flash = radar->transform().FindChild("Flash")) pen.Flash = flash->gameObject();
  }
  if (cabin::SceneObject* diamond = road.Diamond.Get()) diamond->AddComponent<Diamond>();
  return {&collector};
}
