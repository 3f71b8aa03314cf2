#include "scenes/PlayerCarBuilder.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>

#include "cabin/CameraShaker.h"
#include "cabin/Physics.h"
#include "cabin/Scene.h"
#include "cabin/SceneObject.h"
#include "cabin/audio/AudioSource.h"
#include "cabin/render/Camera.h"
#include "cabin/render/ColorGrading.h"
#include "cabin/render/Light.h"
#include "cabin/render/Material.h"
#include "cabin/render/Mesh.h"
#include "cabin/render/MeshBuilder.h"
#include "cabin/render/MeshRenderer.h"
#include "road/ProfileStore.h"
#include "road/SceneContract.h"
#include "scenes/cars/CarKit.h"
#include "scenes/cars/CarTable.h"
#include "scenes/cars/CarTuning.h"
#include "scenes/drive/DashboardBuilder.h"
#include "scenes/sound/SoundBank.h"
#include "vehicle/PathFollover.h"

using cabin::Mat4;
using cabin::Vec3;
using cabin::Vec4;

namespace {

// Car-local layout in metres: x right, y up from the road, z forward from the middle of the car.
// The cabin is drawn for an eye at 1.16 m; a car whose driver sits higher or lower has the whole
// cabin lifted or lowered with the eye.
constexpr float kDriverX = -0.37f;  // left-hand drive
const Vec3 kEye(kDriverX, 1.16f, -0.42f);
const Vec3 kWheelCentre(kDriverX, 0.84f, 0.06f);
constexpr float kWheelRadius = 0.18f;

const Vec4 kPaint(1.0f);  // the body's own material carries the car's colour
const Vec4 kDash(0.10f, 0.10f, 0.11f, 1.0f);
const Vec4 kTrim(0.05f, 0.05f, 0.06f, 1.0f);
const Vec4 kHeadliner(0.32f, 0.31f, 0.29f, 1.0f);
const Vec4 kGauge(0.02f, 0.02f, 0.03f, 1.0f);

// The engine comes from the car's figures in the garage table (CarTuning); the brake with the engine
// drag takes any car from 100 back to 10 km/h in about 3.5 s.
constexpr float kWindFromSpeed = 30.0f;
constexpr float kWindAtTopSpeed = 0.6f;
constexpr float kWheelLock = 150.0f;      // steering wheel degrees at full lock
constexpr float kFrontWheelLock = 30.0f;  // road wheels' degrees at full lock
constexpr float kBodyRoll = 2.0f;         // cabin lean in degrees at full lock and top speed

Mat4 Place(const Vec3& at, const Vec3& eulerDegrees = Vec3(0.0f)) {
  return glm::translate(Mat4(1.0f), at) * glm::mat4_cast(cabin::EulerToQuat(eulerDegrees));
}

// A bar of the given thickness from a to b (its local y runs along the bar).
Mat4 Bar(const Vec3& a, const Vec3& b, float thickness, Vec3& size) {
  const Vec3 along = b - a;
  const float length = glm::length(along);
  size = Vec3(thickness, length, thickness);
  const Vec3 y = along / length;
  const Vec3 helper = std::fabs(y.x) < 0.9f ? Vec3(1.0f, 0.0f, 0.0f) : Vec3(0.0f, 0.0f, 1.0f);
  const Vec3 z = glm::normalize(glm::cross(helper, y));
  const Vec3 x = glm::cross(y, z);
  Mat4 m(1.0f);
  m[0] = Vec4(x, 0.0f);
  m[1] = Vec4(y, 0.0f);
  m[2] = Vec4(z, 0.0f);
  m[3] = Vec4((a + b) * 0.5f, 1.0f);
  return m;
}

void AppendBar(cabin::Mesh& mesh, const Vec3& a, const Vec3& b, float thickness, const Vec4& color) {
  Vec3 size;
  const Mat4 m = Bar(a, b, thickness, size);
  cabin::MeshBuilder::AppendBox(mesh, size, m, color);
}

// A round bar from a to b, for the wheel rim.
void AppendRod(cabin::Mesh& mesh, const Vec3& a, const Vec3& b, float thickness, const Vec4& color) {
  Vec3 size;
  const Mat4 m = Bar(a, b, thickness, size);
  cabin::MeshBuilder::AppendCylinder(mesh, thickness * 0.5f, size.y, 8, false, m, color);
}

cabin::SceneObject& MeshObject(const std::string& name, cabin::SceneObject& parent,
                               std::shared_ptr<cabin::Mesh> mesh, float glossiness,
                               const Vec4& colour = Vec4(1.0f)) {
  cabin::SceneObject& object = cabin::CreateObject(name, &parent);
  auto material = cabin::Material::Create(cabin::Material::Shader::Lit, colour, name);
  material->SetFloat("_Glossiness", glossiness);
  object.AddComponent<cabin::MeshRenderer>(std::move(mesh), std::move(material));
  return object;
}

// Bonnet and the body panels that show through the windows, in the car's paint; the bonnet's length
// and height are the car's own (measured from the standard eye height, like the rest of the cabin).
void BuildBody(cabin::SceneObject& shell, const CarSpec& car) {
  auto mesh = cabin::Mesh::Create("PlayerBody");
  const float length = car.cabin.bonnet;
  const float height = car.cabin.bonnetHeight - (car.cabin.eye - kEye.y);
  // Bonnet, falling away slightly towards the nose.
  cabin::MeshBuilder::AppendBox(*mesh, Vec3(1.62f, 0.05f, length),
                                Place(Vec3(0.0f, height, 0.8f + 0.5f * length), Vec3(4.0f, 0, 0)), kPaint);
  // Its raised edges over the front wings.
  for (float side : {-1.0f, 1.0f})
    cabin::MeshBuilder::AppendBox(
        *mesh, Vec3(0.12f, 0.08f, length - 0.05f),
        Place(Vec3(side * 0.83f, height + 0.03f, 0.78f + 0.5f * length), Vec3(4.0f, 0, 0)), kPaint);
  auto trim = cabin::Mesh::Create("PlayerBodyTrim");
  // Scuttle panel between the bonnet and the windscreen.
  cabin::MeshBuilder::AppendBox(*trim, Vec3(1.62f, 0.04f, 0.2f), Place(Vec3(0.0f, 0.96f, 0.78f)), kTrim);
  // Door tops and mirrors' stalks seen through the side windows.
  for (float side : {-1.0f, 1.0f}) {
    cabin::MeshBuilder::AppendBox(*mesh, Vec3(0.08f, 0.06f, 1.9f), Place(Vec3(side * 0.86f, 0.98f, -0.3f)),
                                  kPaint);
    cabin::MeshBuilder::AppendBox(*trim, Vec3(0.2f, 0.12f, 0.06f), Place(Vec3(side * 1.0f, 1.02f, 0.62f)),
                                  kTrim);
  }
  MeshObject("Body", shell, std::move(mesh), 0.8f, CarColours::kScenePaint);
  MeshObject("BodyTrim", shell, std::move(trim), 0.3f);
}

// Dashboard, instrument hood, pillars, roof edge and door cards.
void BuildInterior(cabin::SceneObject& shell, const Vec4& dash) {
  auto mesh = cabin::Mesh::Create("PlayerInterior");
  cabin::MeshBuilder::AppendBox(*mesh, Vec3(1.68f, 0.22f, 0.5f), Place(Vec3(0.0f, 0.84f, 0.56f)), dash);
  // Top of the dash, sloping up to the windscreen.
  cabin::MeshBuilder::AppendBox(*mesh, Vec3(1.68f, 0.04f, 0.42f),
                                Place(Vec3(0.0f, 0.96f, 0.52f), Vec3(-8.0f, 0, 0)), dash);
  // Instrument hood over the gauges in front of the driver, and the gauge faces.
  cabin::MeshBuilder::AppendBox(*mesh, Vec3(0.46f, 0.07f, 0.2f), Place(Vec3(kDriverX, 0.99f, 0.38f)), dash);
  for (float dx : {-0.1f, 0.1f})
    cabin::MeshBuilder::AppendCylinder(*mesh, 0.075f, 0.01f, 20, true,
                                       Place(Vec3(kDriverX + dx, 0.93f, 0.255f), Vec3(-80.0f, 0, 0)), kGauge);
  // Centre console.
  cabin::MeshBuilder::AppendBox(*mesh, Vec3(0.3f, 0.4f, 0.6f), Place(Vec3(0.0f, 0.55f, 0.3f)), dash);
  // A-pillars from the dash corners up to the roof.
  for (float side : {-1.0f, 1.0f})
    AppendBar(*mesh, Vec3(side * 0.8f, 0.97f, 0.8f), Vec3(side * 0.7f, 1.42f, 0.06f), 0.09f, kTrim);
  // Roof: the header over the windscreen, the side rails and the headliner.
  cabin::MeshBuilder::AppendBox(*mesh, Vec3(1.48f, 0.07f, 0.16f), Place(Vec3(0.0f, 1.43f, 0.02f)), kTrim);
  for (float side : {-1.0f, 1.0f}) {
    cabin::MeshBuilder::AppendBox(*mesh, Vec3(0.1f, 0.08f, 1.8f), Place(Vec3(side * 0.7f, 1.43f, -0.85f)),
                                  kTrim);
    AppendBar(*mesh, Vec3(side * 0.82f, 0.98f, -0.95f), Vec3(side * 0.7f, 1.42f, -0.95f), 0.1f,
              kTrim);  // B-pillar
  }
  cabin::MeshBuilder::AppendBox(*mesh, Vec3(1.4f, 0.03f, 1.8f), Place(Vec3(0.0f, 1.47f, -0.85f)), kHeadliner);
  // Door cards below the side windows.
  for (float side : {-1.0f, 1.0f})
    cabin::MeshBuilder::AppendBox(*mesh, Vec3(0.06f, 0.45f, 1.7f), Place(Vec3(side * 0.84f, 0.74f, -0.25f)),
                                  dash);
  // The rear-view mirror's stem; the mirror itself is the cabin view's (CabinViewBuilder).
  AppendBar(*mesh, Vec3(-0.02f, 1.36f, 0.19f), Vec3(0.0f, 1.44f, 0.14f), 0.02f, kTrim);
  MeshObject("Interior", shell, std::move(mesh), 0.1f);
}

// The wheel is drawn in the xz plane of its holder, and its column tilts that plane to face the
// driver (the column's y points at the driver, +z to the top of the wheel). The dashboard spins the
// wheel about its local z: the spinner's z is the column's y, so a positive angle turns the wheel
// clockwise as the driver sees it.
cabin::SceneObject& BuildSteeringWheel(cabin::SceneObject& shell) {
  cabin::SceneObject& column = cabin::CreateObject("SteeringColumn", &shell);
  column.transform().SetLocalPosition(kWheelCentre);
  column.transform().SetLocalEulerAngles(Vec3(-65.0f, 0.0f, 0.0f));
  cabin::SceneObject& axis = cabin::CreateObject("SteeringAxis", &column);
  axis.transform().SetLocalEulerAngles(Vec3(-90.0f, 0.0f, 0.0f));
  cabin::SceneObject& spinner = cabin::CreateObject("Steering", &axis);
  cabin::SceneObject& rotator = cabin::CreateObject("WheelRim", &spinner);
  rotator.transform().SetLocalEulerAngles(Vec3(90.0f, 0.0f, 0.0f));

  auto mesh = cabin::Mesh::Create("SteeringWheel");
  constexpr int kRimParts = 32;
  for (int i = 0; i < kRimParts; ++i) {
    const float a0 = 2.0f * glm::pi<float>() * static_cast<float>(i) / kRimParts;
    const float a1 = 2.0f * glm::pi<float>() * static_cast<float>(i + 1) / kRimParts;
    // Each piece runs a little past its neighbours' ends so the rim shows no gaps.
    AppendRod(*mesh, Vec3(std::cos(a0 - 0.02f), 0.0f, std::sin(a0 - 0.02f)) * kWheelRadius,
              Vec3(std::cos(a1 + 0.02f), 0.0f, std::sin(a1 + 0.02f)) * kWheelRadius, 0.03f, kTrim);
  }
  cabin::MeshBuilder::AppendCylinder(*mesh, 0.055f, 0.06f, 16, true, Mat4(1.0f), kDash);
  // Spokes at three, nine and six o'clock.
  for (const Vec3& towards : {Vec3(1.0f, 0.0f, 0.0f), Vec3(-1.0f, 0.0f, 0.0f), Vec3(0.0f, 0.0f, -1.0f)})
    AppendBar(*mesh, towards * 0.05f, towards * (kWheelRadius - 0.01f), 0.025f, kDash);
  // A pale mark at twelve o'clock, so a turned wheel reads at a glance.
  cabin::MeshBuilder::AppendBox(*mesh, Vec3(0.035f, 0.035f, 0.03f), Place(Vec3(0.0f, 0.0f, kWheelRadius)),
                                kHeadliner);
  MeshObject("SteeringWheel", rotator, std::move(mesh), 0.2f);
  return spinner;
}

// The front wheels' steering pivot (the car's VerticalRotator): the wheels turn about the vertical.
cabin::SceneObject& BuildFrontWheels(cabin::SceneObject& car) {
  cabin::SceneObject& pivot = cabin::CreateObject("FrontWheels", &car);
  pivot.transform().SetLocalPosition(Vec3(0.0f, 0.32f, 1.35f));
  auto mesh = cabin::Mesh::Create("FrontWheels");
  for (float side : {-1.0f, 1.0f})
    cabin::MeshBuilder::AppendCylinder(*mesh, 0.32f, 0.22f, 20, true,
                                       Place(Vec3(side * 0.76f, 0.0f, 0.0f), Vec3(0, 0, 90.0f)), kTrim);
  MeshObject("Tyres", pivot, std::move(mesh), 0.05f);
  return pivot;
}

cabin::AudioSource& AddSound(cabin::SceneObject& car, const char* name, Sound sound, bool loop) {
  cabin::SceneObject& holder = cabin::CreateObject(name, &car);
  holder.SetActive(false);  // so a source that plays on awake has its clip by then, built in a scene or not
  cabin::AudioSource& source = holder.AddComponent<cabin::AudioSource>();
  source.clip = SoundBank::Get(sound);
  source.loop = loop;
  source.playOnAwake = loop;           // the engine and the wind run for the whole drive
  source.volume = loop ? 0.0f : 1.0f;  // the car sets the running ones from its first frame on
  holder.SetActive(true);
  return source;
}

void AddSounds(cabin::SceneObject& car, PathFollover& follower) {
  follower.engineSoundTurbo = &AddSound(car, "EngineSound", Sound::Engine, true);
  follower.engineSoundCabin = &AddSound(car, "CabinEngineSound", Sound::CabinEngine, true);
  follower.WindSound = &AddSound(car, "WindSound", Sound::Wind, true);
  follower.GearSound = &AddSound(car, "GearSound", Sound::GearShift, false);
  follower.ImpactSound = &AddSound(car, "ImpactSound", Sound::Impact, false);
}

// The headlight flash: a bright, narrow beam from the front of the car down the road, shown only
// while the flash lasts (the car hides it at start).
void BuildFlashBeam(cabin::SceneObject& car) {
  cabin::SceneObject& beam = cabin::CreateObject(ObjectName::Farlar, &car);
  beam.transform().SetLocalPosition(Vec3(0.0f, 0.75f, 2.3f));
  beam.transform().SetLocalEulerAngles(Vec3(3.0f, 0.0f, 0.0f));
  auto& light = beam.AddComponent<cabin::Light>();
  light.type = cabin::Light::Type::Spot;
  light.color = Vec4(1.0f, 0.97f, 0.88f, 1.0f);
  light.intensity = 4.0f;
  light.range = 90.0f;
  light.spotAngle = 34.0f;
}

void TuneCar(PathFollover& car, const CarSpec& spec) {
  CarTuning::Apply(spec, car);
  car.CabinSoundStartSpeed = kWindFromSpeed;
  car.maxWindSound = kWindAtTopSpeed;
  car.YOffset = 0.02f;
  car.VerticalRotatorLimit = kFrontWheelLock;
  car.HorRotatorLimit = kBodyRoll;
}

}  // namespace

cabin::SceneObject& BuildPlayerCar(cabin::SceneObject* parent, const cabin::Vec3& position) {
  return BuildPlayerCar(parent, position, GarageCars().At(ProfileStore::GetInt(ProfileKey::CurrentCar)));
}

cabin::SceneObject& BuildPlayerCar(cabin::SceneObject* parent, const cabin::Vec3& position,
                                   const CarSpec& spec) {
  cabin::SceneObject& car = cabin::CreateObject("PlayerCar", parent);
  car.SetTag(Tag::Player);
  car.transform().SetPosition(position);

  auto& body = car.AddComponent<cabin::BoxCollider>();
  body.size = Vec3(1.8f, 1.45f, 4.4f);
  body.center = Vec3(0.0f, 0.75f, 0.0f);
  car.AddComponent<cabin::Rigidbody>();

  cabin::SceneObject& shell = cabin::CreateObject("HorRotator", &car);
  // A car whose driver sits higher or lower carries its whole cabin up or down with the eye.
  shell.transform().SetLocalPosition(Vec3(0.0f, spec.cabin.eye - kEye.y, 0.0f));
  BuildBody(shell, spec);
  BuildInterior(shell, spec.cabin.dash);
  cabin::SceneObject& wheel = BuildSteeringWheel(shell);

  cabin::SceneObject& eye = cabin::CreateObject("Main Camera", &shell);
  eye.SetTag(Tag::MainCamera);
  eye.transform().SetLocalPosition(kEye);
  eye.transform().SetLocalEulerAngles(Vec3(4.0f, 0.0f, 0.0f));  // a glance down over the bonnet
  auto& camera = eye.AddComponent<cabin::Camera>();
  camera.fieldOfView = 60.0f;
  camera.nearClip = 0.05f;
  camera.farClip = 650.0f;  // the fog has closed in well before
  camera.isMain = true;
  eye.AddComponent<cabin::CameraShaker>();
  // The HUD switches the grading on at the highest quality; the car drives its vignette.
  eye.AddComponent<cabin::ColorGrading>().SetEnabled(false);

  PathFollover& follower = car.AddComponent<PathFollover>();
  TuneCar(follower, spec);
  AddSounds(car, follower);
  BuildFlashBeam(car);
  follower.VerticalRotator = &BuildFrontWheels(car);
  follower.HorRotator = &shell;
  BuildDashboard(car, DashboardParts{&shell, &wheel, follower.MaxSpeed, follower.MaxEngineRpm, kWheelLock});
  return car;
}
