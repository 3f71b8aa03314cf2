#include "scenes/menu/GarageStageBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

#include "cabin/Scene.h"
#include "cabin/render/Camera.h"
#include "cabin/render/Light.h"
#include "cabin/render/Material.h"
#include "cabin/render/Mesh.h"
#include "cabin/render/MeshBuilder.h"
#include "cabin/render/MeshRenderer.h"
#include "cabin/render/RenderSettings.h"
#include "menu/MenuCar.h"
#include "menu/OrbitCamera.h"
#include "road/SceneContract.h"
#include "scenes/cars/CarCatalogue.h"
#include "scenes/cars/CarFeatures.h"
#include "scenes/cars/CarKit.h"
#include "scenes/cars/CarTable.h"

using cabin::Mat4;
using cabin::Vec3;
using cabin::Vec4;
namespace mb = cabin::MeshBuilder;

namespace {

constexpr float kModelScale = 0.5f;
constexpr float kCarYaw = 90.0f;
// The shade of the showroom's walls; what the camera clears to, though the walls hide it.
const Vec4 kWallShade{0.3f, 0.32f, 0.36f, 1.0f};

void Lighting() {
  cabin::RenderSettings::Reset();
  cabin::RenderSettings::fog = false;
  cabin::RenderSettings::ambientSkyColor = {0.78f, 0.8f, 0.86f, 1};
  cabin::RenderSettings::ambientEquatorColor = {0.6f, 0.6f, 0.62f, 1};
  cabin::RenderSettings::ambientGroundColor = {0.4f, 0.38f, 0.36f, 1};
  auto sky = cabin::Material::Create(cabin::Material::Shader::Sky, Vec4(1.0f), "garage sky");
  sky->SetColor("_SkyTint", {0.32f, 0.34f, 0.4f, 1});
  sky->SetColor("_GroundColor", {0.2f, 0.2f, 0.22f, 1});
  sky->SetFloat("_AtmosphereThickness", 0.6f);
  sky->SetFloat("_Exposure", 0.8f);
  cabin::RenderSettings::skybox = sky;

  cabin::SceneObject& key = cabin::CreateObject("Key Light");
  key.transform().SetEulerAngles({42.0f, -140.0f, 0.0f});
  auto& sun = key.AddComponent<cabin::Light>();
  sun.type = cabin::Light::Type::Directional;
  sun.color = {1.0f, 0.97f, 0.92f, 1};
  sun.intensity = 1.3f;
  cabin::RenderSettings::sun = sun;

  // Ceiling lamps over the turntable and a rim light behind it, so paint catches highlights from
  // every side the camera orbits to.
  struct Lamp {
    Vec3 at;
    Vec4 colour;
    float intensity;
  };
  for (const Lamp& l : {Lamp{{2.0f, 3.0f, 2.0f}, {1.0f, 0.95f, 0.88f, 1}, 0.9f},
                        Lamp{{-2.5f, 2.6f, -1.5f}, {0.85f, 0.9f, 1.0f, 1}, 0.7f},
                        Lamp{{0.0f, 2.0f, -4.0f}, {1.0f, 0.85f, 0.7f, 1}, 0.6f}}) {
    cabin::SceneObject& o = cabin::CreateObject("Lamp");
    o.transform().SetPosition(l.at);
    auto& light = o.AddComponent<cabin::Light>();
    light.type = cabin::Light::Type::Point;
    light.color = l.colour;
    light.intensity = l.intensity;
    light.range = 8.0f;
  }
}

void Showroom() {
  auto floorMesh = cabin::Mesh::Create("garage floor");
  mb::AppendPlane(*floorMesh, 40.0f, 40.0f, 1, 1, Mat4(1.0f), Vec4(0.12f, 0.125f, 0.14f, 1.0f));
  cabin::SceneObject& floor = cabin::CreateObject("Floor");
  auto floorMat = cabin::Material::Create(cabin::Material::Shader::Lit, Vec4(1.0f), "garage floor");
  floorMat->SetFloat("_Glossiness", 0.6f);
  floor.AddComponent<cabin::MeshRenderer>(std::move(floorMesh), floorMat);

  auto stage = cabin::Mesh::Create("turntable");
  mb::AppendCylinder(*stage, 1.6f, 0.08f, 48, true, glm::translate(Mat4(1.0f), Vec3(0.0f, 0.04f, 0.0f)),
                     Vec4(0.32f, 0.33f, 0.36f, 1.0f));
  mb::AppendCylinder(*stage, 1.7f, 0.04f, 48, true, glm::translate(Mat4(1.0f), Vec3(0.0f, 0.02f, 0.0f)),
                     Vec4(0.9f, 0.55f, 0.15f, 1.0f));
  cabin::SceneObject& table = cabin::CreateObject("Turntable");
  auto tableMat = cabin::Material::Create(cabin::Material::Shader::Lit, Vec4(1.0f), "turntable");
  tableMat->SetFloat("_Glossiness", 0.7f);
  table.AddComponent<cabin::MeshRenderer>(std::move(stage), tableMat);

  // Two walls behind the stage with a light band, and a ceiling beam: a corner of a showroom.
  auto walls = cabin::Mesh::Create("garage walls");
  mb::AppendBox(*walls, Vec3(24.0f, 8.0f, 0.3f), glm::translate(Mat4(1.0f), Vec3(0.0f, 4.0f, -6.0f)),
                Vec4(0.36f, 0.38f, 0.42f, 1.0f));
  mb::AppendBox(*walls, Vec3(0.3f, 8.0f, 24.0f), glm::translate(Mat4(1.0f), Vec3(-6.0f, 4.0f, 0.0f)),
                Vec4(0.33f, 0.35f, 0.39f, 1.0f));
  mb::AppendBox(*walls, Vec3(24.0f, 8.0f, 0.3f), glm::translate(Mat4(1.0f), Vec3(0.0f, 4.0f, 6.0f)),
                kWallShade);
  mb::AppendBox(*walls, Vec3(0.3f, 8.0f, 24.0f), glm::translate(Mat4(1.0f), Vec3(6.0f, 4.0f, 0.0f)),
                kWallShade);
  cabin::SceneObject& wall = cabin::CreateObject("Walls");
  wall.AddComponent<cabin::MeshRenderer>(
      std::move(walls), cabin::Material::Create(cabin::Material::Shader::Lit, Vec4(1.0f), "walls"));
  auto bands = cabin::Mesh::Create("light bands");
  mb::AppendBox(*bands, Vec3(18.0f, 0.12f, 0.05f), glm::translate(Mat4(1.0f), Vec3(0.0f, 0.9f, -5.8f)),
                Vec4(1.0f));
  cabin::SceneObject& band = cabin::CreateObject("LightBands");
  band.AddComponent<cabin::MeshRenderer>(
      std::move(bands),
      cabin::Material::Create(cabin::Material::Shader::Unlit, Vec4(1.0f, 0.93f, 0.8f, 1.0f), "bands"));
}

}  // namespace

GarageStage BuildGarageStage() {
  GarageStage stage;
  Lighting();
  Showroom();

  const CarTable& table = GarageCars();
  // One paint for every garage car, so a new colour repaints whichever car is shown.
  stage.carMenu = cabin::Material::Create(cabin::Material::Shader::Lit, CarColours::kScenePaint, "CarMenu");
  stage.carGame = cabin::Material::Create(cabin::Material::Shader::Lit, CarColours::kScenePaint, "CarGame");
  cabin::SceneObject& cars = cabin::CreateObject("Cars");
  // The showroom shows scale models on the turntable: the menu camera keeps to 4.4 units from the
  // stage, where a full-size car would fill the screen.
  cars.transform().SetPosition(Vec3(0.0f, 0.08f, 0.0f));
  cars.transform().SetLocalScale(Vec3(kModelScale));
  // The cars face +x: the garage's fixed camera yaws (showroom 315, front 270, roof 130 and 175) are
  // measured for a car whose nose points there.
  cars.transform().SetLocalEulerAngles(Vec3(0.0f, kCarYaw, 0.0f));
  for (int i = 0; i < static_cast<int>(table.cars.size()); ++i) {
    const CarSpec& spec = table.cars[static_cast<size_t>(i)];
    cabin::SceneObject& car = CarCatalogue::Build(i, stage.carMenu, &cars);
    AttachCarFeatures(car);
    MenuCar& record = car.AddComponent<MenuCar>();
    record.Name = spec.name;
    record.Price = spec.price;
    record.diamondprice = spec.diamondprice;
    record.TS = spec.topSpeed;
    record.Acc = 100.0f / spec.zeroTo100;
    car.SetActive(false);
    stage.cars.push_back(&car);
  }

  cabin::SceneObject& target = cabin::CreateObject("StageTarget");
  target.transform().SetPosition(Vec3(0.0f, 0.45f, 0.0f));
  cabin::SceneObject& eye = cabin::CreateObject("Main Camera");
  eye.SetTag(Tag::MainCamera);
  eye.transform().SetPosition(Vec3(3.0f, 1.8f, 3.4f));
  eye.transform().LookAt(target.transform().position());
  auto& camera = eye.AddComponent<cabin::Camera>();
  camera.fieldOfView = 50.0f;
  camera.nearClip = 0.1f;
  camera.farClip = 100.0f;
  camera.isMain = true;
  // From every place the orbit allows (pitch 0 to 70 degrees, at most 4.4 units from the stage) the
  // walls rise above the top of the view, so no sky ever shows: a clear costs far less than a dome
  // that is depth-tested over every pixel only to be hidden.
  camera.clearFlags = cabin::Camera::Clear::SolidColor;
  camera.backgroundColor = kWallShade;
  OrbitCamera& orbit = eye.AddComponent<OrbitCamera>();
  orbit.TargetLookAt = &target;
  // A finger sweeps the view round, not a whirl: the scene's sensitivities are gentler than the
  // component's defaults.
  orbit.X_MouseSensitivity = 0.35f;
  orbit.Y_MouseSensitivity = 0.2f;
  orbit.MouseWheelSensitivity = 0.02f;
  orbit.DistanceMin = 3.2f;
  stage.camera = &orbit;
  return stage;
}
