#pragma once
// The garage's stage: a lit showroom (floor, turntable, back walls, lamps), every car of the list on
// the turntable (all switched off; the garage switches on the shown one), and the main camera with
// the orbiting menu camera around the stage.
#include <memory>
#include <vector>

namespace cabin {
class Material;
class SceneObject;
}  // namespace cabin
class OrbitCamera;

struct GarageStage {
  std::vector<cabin::SceneObject*> cars;
  std::shared_ptr<cabin::Material> carMenu;  // the paint every garage car wears
  std::shared_ptr<cabin::Material> carGame;  // the paint the drive's car takes over
  OrbitCamera* camera = nullptr;
};

GarageStage BuildGarageStage();
