/*
 * Dresses the engine demo: sky, fog and sun, the main camera, ground and roads, buildings, car
 * bodies, a street lamp and a monitor showing a second camera's view. Shapes are assembled in code
 * from boxes, planes, cylinders and strips swept along a line of points, and parts with different
 * materials go into separate submeshes of one mesh. The cars must already be children of the root,
 * since two of the steps search for them there by tag.
 */
#include "scenes/EngineDemoVisuals.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "cabin/Scene.h"
#include "cabin/render/Bloom.h"
#include "cabin/render/Camera.h"
#include "cabin/render/ColorGrading.h"
#include "cabin/render/Light.h"
#include "cabin/render/Material.h"
#include "cabin/render/MeshBuilder.h"
#include "cabin/render/MeshRenderer.h"
#include "cabin/render/RenderSettings.h"
#include "cabin/render/Texture.h"
#include "road/SceneContract.h"

namespace {

using cabin::Mat4;
using cabin::Material;
using cabin::SceneObject;
using cabin::Vec3;
using cabin::Vec4;
using cabin::MeshBuilder::AppendBox;

// Moves a part to p inside the mesh it is appended to.
Mat4 At(const Vec3& p) { return glm::translate(Mat4(1.0f), p); }

// The position is in world space even when there is a parent: "LampHead" at x -7.9 under the lamp
// at x -10 ends up 2.1 to its side.
SceneObject& Place(const std::string& name, SceneObject* parent, const Vec3& position) {
  SceneObject& o = cabin::CreateObject(name, parent);
  o.transform().SetPosition(position);
  return o;
}

// Lane paint: a dash over the first half of the tile, clear over the second.
std::shared_ptr<cabin::Texture> DashTexture() {
  auto t = cabin::Texture::Create(4, 32, "lane-dash");
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 4; ++x) t->SetPixel(x, y, 240, 240, 230, y < 16 ? 255 : 0);
  return t;
}

// Closed uniform Catmull-Rom curve through the corners, `steps` samples per span, first point repeated.
std::vector<Vec3> SmoothLoop(const std::vector<Vec3>& corners, int steps) {
  std::vector<Vec3> out;
  const size_t n = corners.size();
  for (size_t i = 0; i < n; ++i) {
    // Neighbours wrap round the ends: for i = 0 of 6 corners these are corners 5, 0, 1 and 2.
    // Adding n before subtracting 1 keeps the unsigned index from running below zero.
    const Vec3 &p0 = corners[(i + n - 1) % n], &p1 = corners[i], &p2 = corners[(i + 1) % n],
               &p3 = corners[(i + 2) % n];
    for (int s = 0; s < steps; ++s) {
      // t stops short of 1, because the next span starts with that very point; 6 corners at 10
      // steps give 60 points, 61 with the closing one.
      const float t = static_cast<float>(s) / static_cast<float>(steps), t2 = t * t, t3 = t2 * t;
      // Passes through p1 at t = 0 and heads for p2. Halfway along the demo's left leg, from (-6,
      // 0, 0) to (-6, 0, 40), it gives x -6.75 and z 19.7, so the curve swings a little outside
      // the straight line.
      out.push_back(0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                            (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3));
    }
  }
  // Closes the strip; there must be at least one corner and one step for a first point to exist.
  out.push_back(out.front());
  return out;
}

void BuildAir() {
  // These settings are static and outlive a scene, so they are reset before the demo sets its own.
  cabin::RenderSettings::Reset();
  cabin::RenderSettings::fog = true;
  cabin::RenderSettings::fogColor = Vec4(0.70f, 0.76f, 0.84f, 1.0f);
  cabin::RenderSettings::fogStartDistance = 30.0f;
  cabin::RenderSettings::fogEndDistance = 350.0f;
  cabin::RenderSettings::ambientSkyColor = Vec4(0.58f, 0.64f, 0.76f, 1.0f);
  cabin::RenderSettings::ambientEquatorColor = Vec4(0.50f, 0.48f, 0.46f, 1.0f);
  cabin::RenderSettings::ambientGroundColor = Vec4(0.20f, 0.18f, 0.15f, 1.0f);
  auto sky = Material::Create(Material::Shader::Sky, Vec4(1.0f), "DemoSky");
  sky->SetFloat("_AtmosphereThickness", 1.2f);
  cabin::RenderSettings::skybox = sky;

  SceneObject& sun = cabin::CreateObject("Sun");
  // Low in the sky ahead and to the right, so the sun disc and its glow are in the demo's view.
  sun.transform().SetEulerAngles(Vec3(13.0f, 215.0f, 0.0f));
  auto& light = sun.AddComponent<cabin::Light>();
  light.type = cabin::Light::Type::Directional;
  light.color = Vec4(1.0f, 0.93f, 0.82f, 1.0f);
  light.intensity = 1.1f;
  cabin::RenderSettings::sun = &light;
}

void BuildCamera() {
  SceneObject& eye = Place("Main Camera", nullptr, Vec3(1.0f, 7.0f, -30.0f));
  eye.SetTag(Tag::MainCamera);
  eye.transform().LookAt(Vec3(3.0f, 1.0f, 30.0f));
  auto& camera = eye.AddComponent<cabin::Camera>();
  camera.fieldOfView = 60.0f;
  // Beyond the fog's end at 350, so distant things fade out before they are cut off.
  camera.farClip = 450.0f;
  auto& grading = eye.AddComponent<cabin::ColorGrading>();
  grading.vignetteIntensity = 0.25f;
  grading.saturation = 1.1f;
  auto& bloom = eye.AddComponent<cabin::Bloom>();
  bloom.threshold = 0.9f;
  bloom.intensity = 0.6f;
}

void BuildGroundAndRoads(SceneObject& root, const std::vector<Vec3>& carLoop) {
  // Flat surfaces lie at staggered heights so that they do not flicker through each other: ground
  // -0.01, paving 0.01, asphalt 0.02, paint 0.04. The ground covers z -300 to 600, past both ends
  // of the bending road.
  SceneObject& ground = Place("Ground", &root, Vec3(0.0f, -0.01f, 150.0f));
  ground.AddComponent<cabin::MeshRenderer>(
      cabin::MeshBuilder::Plane(900.0f, 900.0f, 16, 16),
      Material::Create(Material::Shader::Lit, Vec4(0.33f, 0.45f, 0.26f, 1.0f)));
  const auto asphalt = Material::Create(Material::Shader::Lit, Vec4(0.20f, 0.20f, 0.22f, 1.0f), "asphalt");
  // Transparent, since the gaps between dashes come from the texture's alpha.
  auto paint = Material::Create(Material::Shader::Transparent, Vec4(1.0f), "lane-paint");
  paint->texture = DashTexture();
  const auto edgePaint =
      Material::Create(Material::Shader::Lit, Vec4(0.85f, 0.85f, 0.80f, 1.0f), "edge-paint");

  // The loop the demo cars drive, with a dashed line down its middle.
  const std::vector<Vec3> loop = SmoothLoop(carLoop, 10);
  cabin::SweptStripOptions loopRoad;
  loopRoad.width = 4.5f;
  loopRoad.heightOffset = 0.02f;
  SceneObject& loopObject = Place("LoopRoad", &root, Vec3(0.0f));
  loopObject.AddComponent<cabin::MeshRenderer>(cabin::MeshBuilder::SweptStrip(loop, loopRoad), asphalt);
  cabin::SweptStripOptions dash;
  dash.width = 0.15f;
  dash.heightOffset = 0.04f;
  // Half of the 6 m tile is painted, which gives 3 m dashes with 3 m gaps.
  dash.metresPerTile = 6.0f;
  SceneObject& loopLine = Place("LoopLine", &root, Vec3(0.0f));
  loopLine.AddComponent<cabin::MeshRenderer>(cabin::MeshBuilder::SweptStrip(loop, dash), paint);

  // A two-lane road that bends away into the fog, with edge lines and a dashed centre line.
  std::vector<Vec3> bend;
  // 131 points, 4 m apart, with x swinging between 6 and 30.
  for (float z = -80.0f; z <= 440.0f; z += 4.0f)
    bend.emplace_back(18.0f + 12.0f * std::sin(z / 70.0f), 0.0f, z);
  auto road = cabin::Mesh::Create("BendRoad");
  cabin::SweptStripOptions surface;
  surface.width = 8.0f;
  surface.heightOffset = 0.02f;
  surface.metresPerTile = 8.0f;
  cabin::MeshBuilder::AppendSweptStrip(*road, bend, surface);
  // The edge lines go into a second submesh, drawn with the second material, edgePaint, pushed
  // below.
  road->BeginSubMesh();
  for (float side : {-3.7f, 3.7f}) {
    cabin::SweptStripOptions edge;
    edge.width = 0.2f;
    edge.lateralOffset = side;
    edge.heightOffset = 0.04f;
    cabin::MeshBuilder::AppendSweptStrip(*road, bend, edge);
  }
  SceneObject& bendObject = Place("BendRoad", &root, Vec3(0.0f));
  auto& bendRenderer = bendObject.AddComponent<cabin::MeshRenderer>(road, asphalt);
  bendRenderer.materials.push_back(edgePaint);
  SceneObject& bendLine = Place("BendLine", &root, Vec3(0.0f));
  bendLine.AddComponent<cabin::MeshRenderer>(cabin::MeshBuilder::SweptStrip(bend, dash), paint);
}

void BuildBuildings(SceneObject& root) {
  const Vec4 palette[] = {{0.75f, 0.70f, 0.62f, 1},
                          {0.55f, 0.58f, 0.64f, 1},
                          {0.80f, 0.55f, 0.42f, 1},
                          {0.62f, 0.66f, 0.58f, 1},
                          {0.85f, 0.82f, 0.74f, 1}};
  auto block = cabin::Mesh::Create("Blocks");
  // The remainders vary the blocks without random numbers, so the street is the same on each run.
  // For i = 1 the height is 6 + 7 * 1.5 = 16.5, at x -31 and z 12. Heights run from 6 to 24.
  for (int i = 0; i < 14; ++i) {
    const float height = 6.0f + static_cast<float>((i * 7) % 13) * 1.5f;
    const float x = -26.0f - static_cast<float>(i % 3) * 5.0f;
    const float z = -10.0f + static_cast<float>(i) * 22.0f;
    // Centred at half its height, so it stands on y = 0. The colour is stored with the box, which
    // lets one white material serve the whole mesh.
    AppendBox(*block, Vec3(9.0f, height, 12.0f), At(Vec3(x, height * 0.5f, z)), palette[i % 5]);
    // The sine follows the bending road, so this row keeps its distance from it.
    const float x2 = 44.0f + static_cast<float>((i + 1) % 3) * 6.0f + 10.0f * std::sin(z / 70.0f);
    AppendBox(*block, Vec3(10.0f, height * 0.8f, 14.0f), At(Vec3(x2, height * 0.4f, z + 9.0f)),
              palette[(i + 2) % 5]);
  }
  SceneObject& blocks = Place("Buildings", &root, Vec3(0.0f));
  auto walls = Material::Create(Material::Shader::Lit, Vec4(1.0f), "walls");
  walls->SetFloat("_Glossiness", 0.05f);
  blocks.AddComponent<cabin::MeshRenderer>(block, walls);
}

// One car body for all demo cars: paint (slot 0), glass (slot 1), tyres and lamps (slot 2).
std::shared_ptr<cabin::Mesh> CarMesh() {
  // The submeshes must stay in the order in which DressCars adds its materials. The origin is at
  // ground level under the car.
  auto car = cabin::Mesh::Create("DemoCarBody");
  AppendBox(*car, Vec3(1.8f, 0.6f, 4.0f), At(Vec3(0.0f, 0.55f, 0.0f)));
  AppendBox(*car, Vec3(1.6f, 0.12f, 2.0f), At(Vec3(0.0f, 1.44f, -0.2f)));
  car->BeginSubMesh();
  AppendBox(*car, Vec3(1.62f, 0.6f, 2.0f), At(Vec3(0.0f, 1.1f, -0.2f)), Vec4(0.9f, 0.95f, 1.0f, 1.0f));
  car->BeginSubMesh();
  // The cylinder stands upright by default; the quarter turn about z lays its axle across the car.
  // Centre height and radius are both 0.36, so the wheels touch y = 0.
  for (float x : {-0.85f, 0.85f})
    for (float z : {-1.3f, 1.3f})
      cabin::MeshBuilder::AppendCylinder(
          *car, 0.36f, 0.3f, 14, true,
          At(Vec3(x, 0.36f, z)) * glm::mat4_cast(cabin::Euler(0.0f, 0.0f, 90.0f)),
          Vec4(0.08f, 0.08f, 0.08f, 1.0f));
  return car;
}

void DressCars(SceneObject& root) {
  // The mesh, glass and rubber are shared by the cars; the paint is made anew for each.
  const auto body = CarMesh();
  const auto glass = Material::Create(Material::Shader::Lit, Vec4(0.15f, 0.2f, 0.25f, 1.0f), "glass");
  glass->SetFloat("_Glossiness", 0.9f);
  // White, because the dark tyre colour is already in the mesh.
  const auto rubber = Material::Create(Material::Shader::Lit, Vec4(1.0f), "rubber");
  const Vec4 paints[] = {{0.80f, 0.10f, 0.08f, 1}, {0.10f, 0.30f, 0.75f, 1}, {0.95f, 0.80f, 0.20f, 1}};
  int index = 0;
  // The bodies are added under the cars, not under the root, so the list being walked does not
  // change.
  for (int i = 0; i < root.transform().childCount(); ++i) {
    SceneObject& car = root.transform().GetChild(i)->gameObject();
    if (!car.CompareTag(Tag::DemoCar)) continue;
    auto paint = Material::Create(Material::Shader::Lit, paints[index % 3], "paint");
    paint->SetFloat("_Glossiness", 0.6f);
    SceneObject& shell = cabin::CreateObject("Body", &car);
    // Half the collider's height of 1.4, which puts the wheels' lowest point at the bottom of the
    // box.
    shell.transform().SetLocalPosition(
        Vec3(0.0f, -0.7f, 0.0f));  // the car's collider is centred on its object
    auto& renderer = shell.AddComponent<cabin::MeshRenderer>(body, paint);
    // Slots 1 and 2, after the paint in slot 0.
    renderer.materials.push_back(glass);
    renderer.materials.push_back(rubber);
    if (index == 0) {
      // An orange beacon on the lead car, and the camera that feeds the roadside monitor.
      SceneObject& beacon = cabin::CreateObject("Beacon", &car);
      beacon.transform().SetLocalPosition(Vec3(0.0f, 1.2f, 0.0f));
      auto& glow = beacon.AddComponent<cabin::Light>();
      glow.type = cabin::Light::Type::Point;
      glow.color = Vec4(1.0f, 0.55f, 0.15f, 1.0f);
      glow.intensity = 2.0f;
      glow.range = 9.0f;
    }
    // Counts cars, not children, so other objects under the root do not shift the paints or the
    // choice of lead car.
    ++index;
  }
}

void BuildStreetLamp(SceneObject& root) {
  SceneObject& lamp = Place("StreetLamp", &root, Vec3(-10.0f, 0.0f, 14.0f));
  auto pole = cabin::Mesh::Create("LampPole");
  cabin::MeshBuilder::AppendCylinder(*pole, 0.12f, 6.0f, 10, true, At(Vec3(0.0f, 3.0f, 0.0f)));
  // The arm starts at the pole and ends 2.2 to the side, at world x -7.8, where the head hangs.
  AppendBox(*pole, Vec3(2.2f, 0.12f, 0.12f), At(Vec3(1.1f, 6.0f, 0.0f)));
  lamp.AddComponent<cabin::MeshRenderer>(
      pole, Material::Create(Material::Shader::Lit, Vec4(0.3f, 0.32f, 0.35f, 1.0f)));
  // Paving under the lamp, finely divided: lighting is worked out per vertex.
  SceneObject& paving = Place("LampPaving", &lamp, Vec3(-8.0f, 0.01f, 14.0f));
  paving.AddComponent<cabin::MeshRenderer>(
      cabin::MeshBuilder::Plane(7.0f, 9.0f, 14, 18),
      Material::Create(Material::Shader::Lit, Vec4(0.55f, 0.55f, 0.52f, 1.0f)));
  SceneObject& head = Place("LampHead", &lamp, Vec3(-7.9f, 5.9f, 14.0f));
  auto bulb = Material::Create(Material::Shader::Lit, Vec4(1.0f, 0.95f, 0.8f, 1.0f), "bulb");
  bulb->SetColor("_EmissionColor", Vec4(1.0f, 0.9f, 0.6f, 1.0f));
  head.AddComponent<cabin::MeshRenderer>(cabin::MeshBuilder::Box(Vec3(0.7f, 0.2f, 0.4f)), bulb);
  // 0.1 below the underside of the head.
  SceneObject& beam = Place("LampLight", &lamp, Vec3(-7.9f, 5.7f, 14.0f));
  beam.transform().SetEulerAngles(Vec3(90.0f, 0.0f, 0.0f));  // straight down
  auto& spot = beam.AddComponent<cabin::Light>();
  spot.type = cabin::Light::Type::Spot;
  spot.color = Vec4(1.0f, 0.85f, 0.55f, 1.0f);
  spot.intensity = 2.5f;
  spot.range = 12.0f;
  spot.spotAngle = 80.0f;
}

void BuildMonitor(SceneObject& root) {
  SceneObject* lead = nullptr;
  // Takes the first car in child order, the same one that DressCars gives the beacon.
  for (int i = 0; i < root.transform().childCount() && !lead; ++i)
    if (root.transform().GetChild(i)->gameObject().CompareTag(Tag::DemoCar))
      lead = &root.transform().GetChild(i)->gameObject();
  // Without a car to carry the camera there is no monitor either.
  if (!lead) return;
  // 16 to 9, like the 3.2 by 1.8 screen, so the picture is not stretched. The camera draws into
  // this texture and the screen's material shows it.
  auto picture = cabin::Texture::Create(256, 144, "DemoMonitor");
  SceneObject& rearCamera = cabin::CreateObject("MonitorCamera", lead);
  rearCamera.transform().SetLocalPosition(Vec3(0.0f, 1.6f, -1.0f));
  rearCamera.transform().SetLocalEulerAngles(Vec3(8.0f, 180.0f, 0.0f));  // looking back along the road
  auto& camera = rearCamera.AddComponent<cabin::Camera>();
  camera.targetTexture = picture;
  camera.farClip = 200.0f;

  SceneObject& monitor = Place("Monitor", &root, Vec3(3.5f, 3.0f, 28.0f));
  monitor.AddComponent<cabin::MeshRenderer>(
      cabin::MeshBuilder::Box(Vec3(3.4f, 2.0f, 0.1f)),
      Material::Create(Material::Shader::Lit, Vec4(0.1f, 0.1f, 0.12f, 1.0f)));
  auto screen = cabin::Mesh::Create("MonitorScreen");
  // A plane faces up; tipped back by -90 degrees about x it faces the road (-z), picture upright.
  cabin::MeshBuilder::AppendPlane(*screen, 3.2f, 1.8f, 1, 1,
                                  glm::mat4_cast(cabin::Euler(-90.0f, 0.0f, 0.0f)));
  // The housing's front is at z 27.95; the screen stands 0.01 before it.
  SceneObject& face = Place("MonitorFace", &monitor, Vec3(3.5f, 3.0f, 27.94f));
  // Unlit, so the scene's light does not shade the camera picture a second time.
  auto shows = Material::Create(Material::Shader::Unlit, Vec4(1.0f), "monitor");
  shows->texture = picture;
  face.AddComponent<cabin::MeshRenderer>(screen, shows);
  // Reaches from the ground to y = 2, the lower edge of the housing.
  SceneObject& post = Place("MonitorPost", &root, Vec3(3.5f, 1.0f, 28.1f));
  post.AddComponent<cabin::MeshRenderer>(
      cabin::MeshBuilder::Box(Vec3(0.15f, 2.0f, 0.15f)),
      Material::Create(Material::Shader::Lit, Vec4(0.3f, 0.3f, 0.3f, 1.0f)));
}

}  // namespace

void BuildEngineDemoVisuals(SceneObject& root) {
  // Must match the waypoints given to the cars in BuildEngineDemo.
  const std::vector<Vec3> carLoop = {{-6, 0, 0}, {-6, 0, 40}, {0, 0, 60}, {6, 0, 40}, {6, 0, 0}, {0, 0, -15}};
  BuildAir();
  BuildCamera();
  BuildGroundAndRoads(root, carLoop);
  BuildBuildings(root);
  DressCars(root);
  BuildStreetLamp(root);
  BuildMonitor(root);
}
