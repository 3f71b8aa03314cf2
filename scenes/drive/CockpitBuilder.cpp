#include "scenes/drive/CockpitBuilder.h"

#include "cabin/render/Material.h"
#include "cabin/render/MeshRenderer.h"
#include "cockpit/RadioHudControls.h"
#include "cockpit/shakeControl.h"
#include "road/RoadEngine.h"
#include "road/RoadMateriaer.h"
#include "scenes/drive/DriveLook.h"
#include "scenes/drive/HudScreensBuilder.h"
#include "scenes/drive/SidePanelBuilder.h"

namespace {

// The asphalt's own colour without its speckle texture: the cheap road of the lowest quality.
constexpr float kLowRoadShade = 0.3f;

void BuildRoadMaterials(cabin::SceneObject& canvas, const RoadEngine& road, const DriveLook& look) {
  RoadMateriaer& switcher = canvas.AddComponent<RoadMateriaer>();
  switcher.highmat = look.asphalt;
  switcher.lowmat = cabin::Material::Create(
      cabin::Material::Shader::Lit, cabin::Vec4(kLowRoadShade, kLowRoadShade, kLowRoadShade + 0.01f, 1.0f),
      "asphalt, flat");
  for (const cabin::Ref<cabin::SceneObject>& segment : road.Roads) {
    if (!segment) continue;
    std::vector<cabin::MeshRenderer*> renderers;
    segment->GetComponentsInChildren<cabin::MeshRenderer>(renderers, true);
    for (cabin::MeshRenderer* r : renderers)
      if (!r->materials.empty() && r->materials.front() == look.asphalt) switcher.myRoads.push_back(r);
  }
}

}  // namespace

void BuildCockpit(cabin::SceneObject& canvas, const RoadEngine& road, const DriveLook& look) {
  RadioHudControls& hud = canvas.AddComponent<RadioHudControls>();
  // Ambient light by quality: the high one a touch warmer, as the colour grading is on there.
  hud.efectColor = cabin::Vec4(0.5f, 0.5f, 0.5f, 1.0f);
  hud.NonEfectColor = cabin::Vec4(0.46f, 0.47f, 0.48f, 1.0f);
  BuildHudScreens(canvas, hud);
  BuildSidePanel(canvas, hud);

  shakeControl& shake = canvas.AddComponent<shakeControl>();
  shake.mag = 0.0f;  // the speed sets both from the first frame
  shake.rou = 0.0f;
  BuildRoadMaterials(canvas, road, look);
}
