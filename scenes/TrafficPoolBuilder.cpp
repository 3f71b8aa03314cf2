#include "scenes/TrafficPoolBuilder.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "cabin/Physics.h"
#include "cabin/Random.h"
#include "cabin/Scene.h"
#include "cabin/render/Material.h"
#include "cabin/render/Mesh.h"
#include "cabin/render/MeshBuilder.h"
#include "cabin/render/MeshRenderer.h"
#include "cabin/ui/TextMesh.h"
#include "road/RoadEngine.h"
#include "scenes/TrafficCarModel.h"
#include "traffic/AIC.h"
#include "traffic/AIFrontTrigger.h"
#include "traffic/AiLeftTrigger.h"
#include "traffic/AiRightTrigger.h"
#include "traffic/TrafficSignal.h"
#include "traffic/TrafficStats.h"

using cabin::Material;
using cabin::SceneObject;
using cabin::Vec3;
using cabin::Vec4;

namespace {

using Kind = TrafficCarModel::Kind;

// Mixed so that even the six cars of the lowest quality level show every shape.
constexpr std::array<Kind, 9> kPoolOrder = {Kind::Saloon, Kind::Hatchback, Kind::Van,
                                            Kind::Lorry,  Kind::Suv,       Kind::Bus,
                                            Kind::Saloon, Kind::Hatchback, Kind::Van};

const std::vector<Vec4>& Palette() {
  static const std::vector<Vec4> colours = {
      {0.93f, 0.93f, 0.92f, 1.0f},  // white
      {0.62f, 0.64f, 0.67f, 1.0f},  // silver
      {0.08f, 0.08f, 0.09f, 1.0f},  // black
      {0.68f, 0.06f, 0.06f, 1.0f},  // red
      {0.09f, 0.22f, 0.55f, 1.0f},  // blue
      {0.08f, 0.3f, 0.17f, 1.0f},   // green
      {0.9f, 0.72f, 0.1f, 1.0f},    // yellow
      {0.88f, 0.4f, 0.08f, 1.0f},   // orange
      {0.05f, 0.1f, 0.25f, 1.0f},   // navy
      {0.74f, 0.66f, 0.52f, 1.0f},  // beige
  };
  return colours;
}

constexpr float kSensorHeight = 2.4f;
constexpr float kFrontSensorWidth = 2.0f;  // narrower than a lane: neighbours' bodies stay outside
constexpr float kFrontGap = 0.5f;          // from the front bumper to where the sensor begins
constexpr float kSideSensorOffset = 3.3f;  // about one lane over
constexpr float kSideSensorWidth = 2.4f;   // inner edge 2.1 m out: beyond any own body sphere (<= 1.6)
const Vec4 kLampLit{1.0f, 0.58f, 0.06f, 1.0f};
const Vec4 kLampDark{0.22f, 0.12f, 0.03f, 1.0f};

// An indicator lamp is a box of 16 x 9 cm: from 60 m on it is about a pixel, and a blinking one shows
// by its glow, so it is left out beyond (a draw for each of the four lamps of every far car).
constexpr float kLampsDrawnTo = 60.0f;
// The glow is a ball of 32 cm: some five pixels from 30 m on, where a sixth of its triangles make the
// same round spot.
constexpr float kCoarseGlowFrom = 30.0f;
// A plate's figures are 8.5 cm high: about a pixel from 40 m on, where the plate shows plain, and a
// draw of its own for every car in sight.
constexpr float kPlateFiguresDrawnTo = 40.0f;

std::shared_ptr<cabin::Mesh> LampMesh() {
  auto mesh = cabin::Mesh::Create("TrafficLamp");
  mesh->BeginPiece(Vec3(0.0f), 0.0f, kLampsDrawnTo);
  cabin::MeshBuilder::AppendBox(*mesh, Vec3(0.16f, 0.09f, 0.06f));
  return mesh;
}

std::shared_ptr<cabin::Mesh> GlowMesh() {
  auto mesh = cabin::Mesh::Create("TrafficLampGlow");
  mesh->BeginPiece(Vec3(0.0f), 0.0f, kCoarseGlowFrom);
  cabin::MeshBuilder::AppendSphere(*mesh, 0.16f, 10, 6);
  mesh->BeginPiece(Vec3(0.0f), kCoarseGlowFrom);
  cabin::MeshBuilder::AppendSphere(*mesh, 0.16f, 6, 3);
  return mesh;
}

// What every car shares: the models, the trim, the head/tail lights and the glow of a lit lamp.
struct SharedParts {
  std::array<TrafficCarModel, TrafficCarModel::kKindCount> models;
  std::shared_ptr<Material> trim = Material::Create(Material::Shader::Lit, Vec4(1.0f), "TrafficTrim");
  std::shared_ptr<Material> lights = Material::Create(Material::Shader::Unlit, Vec4(1.0f), "TrafficLights");
  std::shared_ptr<Material> glow =
      Material::Create(Material::Shader::Additive, Vec4(1.0f, 0.5f, 0.08f, 0.85f), "TrafficLampGlow");
  std::shared_ptr<cabin::Mesh> lampMesh = LampMesh();
  std::shared_ptr<cabin::Mesh> glowMesh = GlowMesh();

  SharedParts() {
    for (int k = 0; k < TrafficCarModel::kKindCount; ++k)
      models[static_cast<size_t>(k)] = TrafficCarModel::Build(static_cast<Kind>(k));
    trim->SetFloat("_Glossiness", 0.35f);
  }
};

void AddBox(SceneObject& o, const Vec3& centre, const Vec3& size, bool trigger) {
  auto& box = o.AddComponent<cabin::BoxCollider>();
  box.center = centre;
  box.size = size;
  box.isTrigger = trigger;
}

void AddSensors(SceneObject& body, const TrafficCarModel& m) {
  // Long vehicles brake for longer, so they look further ahead.
  const float reach = m.length > 6.0f ? 22.0f : 17.0f;
  SceneObject& front = cabin::CreateObject("FrontSensor", &body);
  AddBox(front, Vec3(0.0f, 0.5f * kSensorHeight, m.length * 0.5f + kFrontGap + reach * 0.5f),
         Vec3(kFrontSensorWidth, kSensorHeight, reach), true);
  front.AddComponent<AIFrontTrigger>();

  const Vec3 sideSize(kSideSensorWidth, kSensorHeight, m.length + 2.0f);
  SceneObject& right = cabin::CreateObject("RightSensor", &body);
  AddBox(right, Vec3(kSideSensorOffset, 0.5f * kSensorHeight, 0.0f), sideSize, true);
  right.AddComponent<AiRightTrigger>();
  SceneObject& left = cabin::CreateObject("LeftSensor", &body);
  AddBox(left, Vec3(-kSideSensorOffset, 0.5f * kSensorHeight, 0.0f), sideSize, true);
  left.AddComponent<AiLeftTrigger>();
}

// One indicator: the lamp pair on one side with its own material, and their glow as first child.
TrafficSignal& AddSignal(SceneObject& body, const TrafficCarModel& m, const SharedParts& shared, float side,
                         const char* name) {
  SceneObject& signal = cabin::CreateObject(name, &body);
  auto& lamp = signal.AddComponent<TrafficSignal>();
  lamp.OpenColor = kLampLit;
  lamp.CLoseColor = kLampDark;
  lamp.SignalMat = Material::Create(Material::Shader::Lit, kLampDark, std::string("TrafficLamp") + name);
  lamp.SignalMat->SetColor("_EmissionColor", Vec4(0.0f, 0.0f, 0.0f, 1.0f));
  lamp.SetEnabled(false);  // dark until the car needs it

  const float x = side * (m.width * 0.5f - 0.05f);
  const Vec3 frontAt(x, m.frontLampY, m.length * 0.5f + 0.02f);
  const Vec3 rearAt(x, m.rearLampY, -m.length * 0.5f - 0.02f);
  SceneObject& glow = cabin::CreateObject("Glow", &signal);
  for (const Vec3& at : {frontAt, rearAt}) {
    SceneObject& g = cabin::CreateObject("GlowSpot", &glow);
    g.transform().SetLocalPosition(at);
    g.AddComponent<cabin::MeshRenderer>(shared.glowMesh, shared.glow);
  }
  glow.SetActive(false);
  for (const Vec3& at : {frontAt, rearAt}) {
    SceneObject& l = cabin::CreateObject("Lamp", &signal);
    l.transform().SetLocalPosition(at);
    l.AddComponent<cabin::MeshRenderer>(shared.lampMesh, lamp.SignalMat);
  }
  return lamp;
}

cabin::TextMesh& AddPlate(SceneObject& body, const TrafficCarModel& m) {
  SceneObject& plate = cabin::CreateObject("Plate", &body);
  plate.transform().SetLocalPosition(m.plateCentre + Vec3(0.0f, 0.0f, -0.015f));
  // The text draws through this renderer (it takes the one it finds).
  plate.AddComponent<cabin::MeshRenderer>().drawTo = kPlateFiguresDrawnTo;
  // World text faces a camera looking along +z: read from behind the car as it stands.
  auto& text = plate.AddComponent<cabin::TextMesh>();
  text.characterSize = 0.085f;
  text.color = Vec4(0.05f, 0.05f, 0.08f, 1.0f);
  // Lay out every glyph a plate can show once, so the glyph atlas and this text's buffers are full
  // grown before the drive: a new plate on a recycle then allocates nothing.
  text.text = "0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  text.Refresh();
  return text;
}

SceneObject& BuildOneCar(int index, const TrafficCarModel& m, const SharedParts& shared,
                         const Vec3& position) {
  SceneObject& root = cabin::CreateObject("TrafficCar" + std::to_string(index));
  root.transform().SetPosition(position);
  auto& car = root.AddComponent<AIC>();
  root.AddComponent<cabin::Rigidbody>();

  SceneObject& body = cabin::CreateObject("Body", &root);
  const auto& palette = Palette();
  auto paint = Material::Create(
      Material::Shader::Lit,
      palette[static_cast<size_t>(cabin::Random::Range(0, static_cast<int>(palette.size())))],
      "TrafficPaint");
  paint->SetFloat("_Glossiness", 0.7f);
  auto& renderer = body.AddComponent<cabin::MeshRenderer>();
  renderer.mesh = m.mesh;
  renderer.materials = {paint, shared.trim, shared.lights};
  auto& sphere = body.AddComponent<cabin::SphereCollider>();
  sphere.radius = m.bodyRadius;
  sphere.center = Vec3(0.0f, m.bodyCentreY, m.bodyCentreZ);

  AddSensors(body, m);
  car.myRight = body.transform().FindChild("RightSensor")->gameObject().GetComponent<AiRightTrigger>();
  car.RightSignal = AddSignal(body, m, shared, 1.0f, "RightSignal");
  car.LeftSignal = AddSignal(body, m, shared, -1.0f, "LeftSignal");
  cabin::TextMesh& plate = AddPlate(body, m);
  AIC::WritePlate(plate.text);
  car.myPlate = plate;
  car.bodyColor = paint;
  car.colors = palette;
  car.SpeedLimits = {m.lowSpeed, m.highSpeed};

  root.SetActive(false);
  return root;
}

}  // namespace

void TrafficPoolBuilder::Build(RoadEngine& road, int count, float firstZ, float spacing) {
  TrafficStats::Reset();
  const SharedParts shared;
  const int cars = std::max(count, kPoolSize);
  road.TrafficCars.clear();
  road.TrafficCars.reserve(static_cast<size_t>(cars));
  for (int i = 0; i < cars; ++i) {
    const Kind kind = kPoolOrder[static_cast<size_t>(i) % kPoolOrder.size()];
    const TrafficCarModel& model = shared.models[static_cast<size_t>(kind)];
    road.TrafficCars.emplace_back(
        BuildOneCar(i, model, shared, Vec3(0.0f, 0.0f, firstZ + spacing * static_cast<float>(i))));
  }
}

SceneObject& TrafficPoolBuilder::BuildCar(int index, TrafficCarModel::Kind kind, const Vec3& position) {
  const SharedParts shared;
  return BuildOneCar(index, shared.models[static_cast<size_t>(kind)], shared, position);
}
