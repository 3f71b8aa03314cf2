/*
 * Builds a car out of boxes and cylinders under one root object, with z running forward, y up from
 * the road and x to the right. Fixed parts are appended to two meshes, one painted and one trim,
 * whose renderers the constructor has already attached; parts that move or light up become child
 * objects with a mesh and an origin of their own. AttachCarFeatures finds those children by name,
 * so they must be built before it runs, and a renamed part is skipped there.
 */
#include "scenes/cars/CarKit.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "cabin/Scene.h"
#include "cabin/SceneObject.h"
#include "cabin/render/Light.h"
#include "cabin/render/Material.h"
#include "cabin/render/Mesh.h"
#include "cabin/render/MeshBuilder.h"
#include "cabin/render/MeshRenderer.h"
#include "road/SceneContract.h"

using cabin::Mat4;
using cabin::Vec2;
using cabin::Vec3;
using cabin::Vec4;
namespace mb = cabin::MeshBuilder;

namespace CarColours {
const Vec4 kScenePaint{0.62f, 0.07f, 0.08f, 1.0f};
const Vec4 kGlass{0.07f, 0.09f, 0.12f, 1.0f};
const Vec4 kTyre{0.04f, 0.04f, 0.04f, 1.0f};
const Vec4 kHub{0.62f, 0.63f, 0.65f, 1.0f};
const Vec4 kChrome{0.82f, 0.83f, 0.85f, 1.0f};
const Vec4 kBlack{0.08f, 0.08f, 0.09f, 1.0f};
// Only the colour a headlight lens is built with: when AttachCarFeatures finds both lamps, it
// gives them one shared grey lens material instead.
const Vec4 kLens{0.78f, 0.78f, 0.74f, 1.0f};
const Vec4 kTail{0.62f, 0.04f, 0.03f, 1.0f};
const Vec4 kAmber{0.62f, 0.36f, 0.05f, 1.0f};
const Vec4 kPlate{0.95f, 0.95f, 0.92f, 1.0f};
const Vec4 kSeat{0.16f, 0.14f, 0.13f, 1.0f};
}  // namespace CarColours

namespace {

// The turns act on the part before it is moved to `at`: roll about z first, then pitch about x,
// both in degrees. A positive pitch lowers the +z end and tips an upright part's top forward; a
// negative one leans the top back.
Mat4 Place(const Vec3& at, float pitch, float roll) {
  Mat4 m = glm::translate(Mat4(1.0f), at);
  if (pitch != 0.0f) m = glm::rotate(m, glm::radians(pitch), Vec3(1.0f, 0.0f, 0.0f));
  if (roll != 0.0f) m = glm::rotate(m, glm::radians(roll), Vec3(0.0f, 0.0f, 1.0f));
  return m;
}

cabin::SceneObject& MeshObject(const std::string& name, cabin::SceneObject& parent,
                               std::shared_ptr<cabin::Mesh> mesh, std::shared_ptr<cabin::Material> material) {
  cabin::SceneObject& o = cabin::CreateObject(name, &parent);
  o.AddComponent<cabin::MeshRenderer>(std::move(mesh), std::move(material));
  return o;
}

cabin::SceneObject& Marker(std::string_view name, cabin::SceneObject& parent, const Vec3& at) {
  cabin::SceneObject& o = cabin::CreateObject(name, &parent);
  o.transform().SetLocalPosition(at);
  return o;
}

}  // namespace

// `paint` must not be null, because its gloss is set at once; the material is shared, so that
// setting reaches its other users too.
CarKit::CarKit(cabin::SceneObject& root, std::shared_ptr<cabin::Material> paint)
    : root_(root),
      paint_(std::move(paint)),
      trimMaterial_(cabin::Material::Create(cabin::Material::Shader::Lit, Vec4(1.0f), "CarTrim")),
      body_(cabin::Mesh::Create(root.name() + " body")),
      trim_(cabin::Mesh::Create(root.name() + " trim")) {
  paint_->SetFloat("_Glossiness", 0.85f);
  trimMaterial_->SetFloat("_Glossiness", 0.4f);
  // Both meshes are still empty here. The renderers share them with the kit, so what PaintBox and
  // TrimBox append later needs no renderer of its own.
  MeshObject("Body", root_, body_, paint_);
  MeshObject("Trim", root_, trim_, trimMaterial_);
}

// The kit is needed only while building: the renderers share ownership of the meshes and
// materials, so the finished car outlives it.
CarKit::~CarKit() = default;

// White vertices leave the tint to the paint material, so one change of that material recolours
// the whole body.
void CarKit::PaintBox(const Vec3& size, const Vec3& centre, float pitch, float roll) {
  mb::AppendBox(*body_, size, Place(centre, pitch, roll), Vec4(1.0f));
}

void CarKit::TrimBox(const Vec3& size, const Vec3& centre, const Vec4& colour, float pitch, float roll) {
  mb::AppendBox(*trim_, size, Place(centre, pitch, roll), colour);
}

// The cylinder's axis is its local y, so an euler of (0, 0, 90) lays it across the car and (90, 0,
// 0) lays it lengthwise.
void CarKit::TrimCylinder(float radius, float length, const Vec3& centre, const Vec3& euler,
                          const Vec4& colour) {
  const Mat4 m = glm::translate(Mat4(1.0f), centre) * glm::mat4_cast(cabin::EulerToQuat(euler));
  mb::AppendCylinder(*trim_, radius, length, 18, true, m, colour);
}

void CarKit::Shell(const CarShell& s) {
  using namespace CarColours;
  const float w = s.width;
  const float l = s.length;
  const float lowerHeight = s.shoulder - s.clearance;
  // The lower body in three pieces, so the nose can sit lower than the waist.
  const float noseLength = l * 0.5f - s.cabinFront;
  // This piece runs from the tail to the cabin's front and the next one from there to the nose.
  // With a length of 4 and cabinFront 0.6 it is 2.6 long, centred at -0.7, and so covers -2.0 to
  // 0.6; the nose piece covers 0.6 to 2.0.
  PaintBox(Vec3(w, lowerHeight, l * 0.5f + s.cabinFront),
           Vec3(0.0f, s.clearance + 0.5f * lowerHeight, 0.5f * (s.cabinFront - l * 0.5f)));
  const float noseHeight = lowerHeight - s.bonnetDrop;
  PaintBox(Vec3(w, noseHeight, noseLength),
           Vec3(0.0f, s.clearance + 0.5f * noseHeight, s.cabinFront + 0.5f * noseLength));
  // Bonnet surface leaning from the windscreen base down to the nose.
  if (s.bonnetDrop > 0.0f) {
    const float slope = glm::degrees(std::atan2(s.bonnetDrop, noseLength));
    // The slab is as long as the slope, not its shadow on the ground, hence the division by the
    // cosine: a drop of 0.14 over 1.4 gives 5.7 degrees and a length of 1.407. PopUpHeadlights
    // repeats this centre and half the 0.06 thickness, so change them together.
    PaintBox(Vec3(w - 0.04f, 0.06f, noseLength / std::cos(glm::radians(slope))),
             Vec3(0.0f, s.shoulder - 0.5f * s.bonnetDrop - 0.02f, s.cabinFront + 0.5f * noseLength), slope);
  }
  // Cabin: narrower than the body, with the glass set into it.
  const float cabinW = w - 0.18f;
  const float cabinLen = s.cabinFront - s.cabinBack;
  const float cabinH = s.roof - s.shoulder;
  // An open car loses only this panel and keeps its pillars and glass. The panel's top is level
  // with s.roof, and it covers the cabin from 6 to 78 percent of its length, counted from the
  // back.
  if (!s.openTop)
    PaintBox(Vec3(cabinW, 0.06f, cabinLen * 0.72f),
             Vec3(0.0f, s.roof - 0.03f, s.cabinBack + cabinLen * 0.42f));
  for (float side : {-1.0f, 1.0f}) {
    // Pillars at the corners of the glasshouse.
    PaintBox(Vec3(0.07f, cabinH, 0.1f),
             Vec3(side * cabinW * 0.46f, s.shoulder + 0.5f * cabinH, s.cabinBack + 0.08f));
    PaintBox(Vec3(0.06f, cabinH * 1.02f, 0.08f),
             Vec3(side * cabinW * 0.46f, s.shoulder + 0.5f * cabinH, s.cabinFront - cabinLen * 0.14f),
             -s.rake);
    // Side glass.
    TrimBox(Vec3(0.03f, cabinH * 0.82f, cabinLen * 0.72f),
            Vec3(side * (cabinW * 0.48f), s.shoulder + 0.45f * cabinH, s.cabinBack + cabinLen * 0.45f),
            kGlass);
  }
  // The negative pitch leans the windscreen's top back, and the rear window's positive one leans
  // its top forward. A rake of 10 gives pillars at 10 degrees, a windscreen at 22 and a rear
  // window at 10.
  TrimBox(Vec3(cabinW * 0.92f, cabinH * 1.1f, 0.03f),
          Vec3(0.0f, s.shoulder + 0.5f * cabinH, s.cabinFront - cabinLen * 0.12f), kGlass, -s.rake * 2.2f);
  TrimBox(Vec3(cabinW * 0.88f, cabinH * 0.8f, 0.03f),
          Vec3(0.0f, s.shoulder + 0.48f * cabinH, s.cabinBack + 0.02f), kGlass, s.rake);
  // Seats and a dash seen through the glass.
  for (float side : {-1.0f, 1.0f})
    TrimBox(Vec3(0.5f, 0.55f, 0.12f), Vec3(side * 0.38f, s.shoulder + 0.12f, s.cabinBack + cabinLen * 0.45f),
            kSeat, -10.0f);
  TrimBox(Vec3(cabinW - 0.1f, 0.14f, 0.3f), Vec3(0.0f, s.shoulder + 0.02f, s.cabinFront - 0.2f), kBlack);
  // Bumpers, grille, plates, tail lamps.
  TrimBox(Vec3(w + 0.04f, 0.18f, 0.14f), Vec3(0.0f, s.clearance + 0.1f, l * 0.5f + 0.02f), kBlack);
  TrimBox(Vec3(w + 0.04f, 0.18f, 0.14f), Vec3(0.0f, s.clearance + 0.1f, -l * 0.5f - 0.02f), kBlack);
  TrimBox(Vec3(w * 0.42f, noseHeight * 0.32f, 0.03f),
          Vec3(0.0f, s.clearance + noseHeight * 0.55f, l * 0.5f + 0.005f), kBlack);
  // The front bumper ends 9 cm ahead of the nose. The plate is 2 cm thick and centred at 10 cm, so
  // its back starts at that face instead of being buried behind it.
  TrimBox(Vec3(0.52f, 0.12f, 0.02f), Vec3(0.0f, s.clearance + 0.24f, l * 0.5f + 0.1f), kPlate);
  TrimBox(Vec3(0.52f, 0.12f, 0.02f), Vec3(0.0f, s.clearance + 0.34f, -l * 0.5f - 0.02f), kPlate);
  for (float side : {-1.0f, 1.0f})
    TrimBox(Vec3(0.34f, 0.14f, 0.04f), Vec3(side * (w * 0.5f - 0.26f), s.shoulder - 0.14f, -l * 0.5f - 0.01f),
            kTail);
  Wheels(s, kHub);
}

void CarKit::Wheels(const CarShell& s, const Vec4& hub) {
  cabin::SceneObject& wheels = cabin::CreateObject("Wheels", &root_);
  auto mesh = cabin::Mesh::Create(root_.name() + " wheels");
  const float halfTrack = s.width * 0.5f - 0.1f;
  for (float z : {s.frontAxle, s.rearAxle})
    for (float side : {-1.0f, 1.0f}) {
      // The quarter turn about z lays the cylinder's axis across the car. A centre one wheel
      // radius up puts the tyre's lowest point at y = 0, the road.
      const Mat4 at = glm::rotate(glm::translate(Mat4(1.0f), Vec3(side * halfTrack, s.wheelRadius, z)),
                                  glm::radians(90.0f), Vec3(0.0f, 0.0f, 1.0f));
      mb::AppendCylinder(*mesh, s.wheelRadius, 0.22f, 20, true, at, CarColours::kTyre);
      mb::AppendCylinder(*mesh, s.wheelRadius * 0.6f, 0.24f, 14, true, at, hub);
    }
  wheels.AddComponent<cabin::MeshRenderer>(std::move(mesh), trimMaterial_);
  // Dark wheel arches over the tyres.
  for (float z : {s.frontAxle, s.rearAxle})
    for (float side : {-1.0f, 1.0f})
      TrimBox(Vec3(0.04f, s.wheelRadius * 1.3f, s.wheelRadius * 2.3f),
              Vec3(side * (s.width * 0.5f + 0.005f), s.wheelRadius + 0.05f, z), CarColours::kBlack);
}

// A round lens takes its diameter from size.x alone; its quarter turn about x points the flat
// faces along z. Either shape is 5 cm thick and centred on the object's origin, so `at` is the
// middle of the lens and half the thickness stands out in front of it.
cabin::SceneObject& CarKit::Lens(const std::string& name, cabin::SceneObject& parent, const Vec3& at,
                                 const Vec2& size, bool round, const Vec4& colour) {
  cabin::SceneObject& o = cabin::CreateObject(name, &parent);
  o.transform().SetLocalPosition(at);
  auto mesh = cabin::Mesh::Create(root_.name() + " " + name);
  if (round)
    mb::AppendCylinder(*mesh, 0.5f * size.x, 0.05f, 18, true,
                       glm::rotate(Mat4(1.0f), glm::radians(90.0f), Vec3(1.0f, 0.0f, 0.0f)), Vec4(1.0f));
  else
    mb::AppendBox(*mesh, Vec3(size.x, size.y, 0.05f), Mat4(1.0f), Vec4(1.0f));
  // Each lens has its own material, so the lights and flashers can light one without the others.
  o.AddComponent<cabin::MeshRenderer>(std::move(mesh),
                                      cabin::Material::Create(cabin::Material::Shader::Unlit, colour, name));
  return o;
}

namespace {
// The spot light of a lamp, switched off until the headlights come on.
void Beam(const char* name, cabin::SceneObject& lamp) {
  // As a child of the lamp, the beam follows it, which a pop-up lamp relies on when its pod turns.
  cabin::SceneObject& beam = cabin::CreateObject(name, &lamp);
  beam.transform().SetLocalEulerAngles(Vec3(6.0f, 0.0f, 0.0f));  // aimed a little down the road
  auto& light = beam.AddComponent<cabin::Light>();
  light.type = cabin::Light::Type::Spot;
  light.color = Vec4(1.0f, 0.95f, 0.82f, 1.0f);
  light.intensity = 2.2f;
  light.range = 18.0f;
  light.spotAngle = 50.0f;
  beam.SetActive(false);
}
}  // namespace

void CarKit::Headlights(float x, float y, float z, const Vec2& size, bool round) {
  // The group stays at the root's origin, so the lens positions are plain car coordinates.
  cabin::SceneObject& group = cabin::CreateObject("Headlights", &root_);
  for (float side : {-1.0f, 1.0f}) {
    const char* lens = side < 0.0f ? "HeadlightL" : "HeadlightR";
    cabin::SceneObject& o = Lens(lens, group, Vec3(side * x, y, z), size, round, CarColours::kLens);
    Beam(side < 0.0f ? "HeadBeamL" : "HeadBeamR", o);
  }
}

// Must give the same angle as the bonnet in Shell, or the shut pods would not lie flush with it.
// Without a bonnet drop it is 0.
float CarKit::BonnetSlope(const CarShell& s) {
  const float noseLength = s.length * 0.5f - s.cabinFront;
  return glm::degrees(std::atan2(s.bonnetDrop, noseLength));
}

void CarKit::PopUpHeadlights(const CarShell& s, float x, float width, float depth) {
  constexpr float kPodHeight = 0.1f;
  constexpr float kLift = 0.012f;  // the shut lid sits just proud of the bonnet
  cabin::SceneObject& group = cabin::CreateObject("Headlights", &root_);
  // The hinge runs across the car along the pod's rear edge, on the bonnet's sloping top face.
  const float slope = BonnetSlope(s);
  const float noseLength = s.length * 0.5f - s.cabinFront;
  const Vec3 slab(0.0f, s.shoulder - 0.5f * s.bonnetDrop - 0.02f, s.cabinFront + 0.5f * noseLength);
  // The pod reaches forward from its hinge by `depth`, which leaves about 14 cm between its front
  // edge and the nose.
  const float hingeZ = s.length * 0.5f - 0.14f - depth;
  // Height of the bonnet's top face at the hinge: the slab's centre, plus half its thickness
  // measured vertically, minus the fall from the centre to the hinge. With shoulder 0.8, a drop of
  // 0.14 over a nose of 1.4, length 4 and depth 0.36, the centre is at y 0.71, z 1.3 and the hinge
  // at z 1.5, so the result is 0.71 + 0.030 - 0.020 = 0.720.
  const float topAtHinge =
      slab.y + 0.03f / std::cos(glm::radians(slope)) - std::tan(glm::radians(slope)) * (hingeZ - slab.z);
  for (float side : {-1.0f, 1.0f}) {
    const bool left = side < 0.0f;
    cabin::SceneObject& pod = cabin::CreateObject(left ? "PodL" : "PodR", &group);
    pod.transform().SetLocalPosition(Vec3(side * x, topAtHinge + kLift, hingeZ));
    // PopUpPods reads this pitch as the shut position and raises the pod to 90 degrees less. With
    // a slope of 6 the pod goes to -84, and the mount's own 90 then leaves the lamp looking
    // forward, 6 degrees down.
    pod.transform().SetLocalEulerAngles(Vec3(slope, 0.0f, 0.0f));
    // In the hinge's frame the pod lies forward of it (+z) and below it (-y): the painted lid on top,
    // the black housing under it, the lamp on its underside, facing forward once the pod stands up.
    auto lid = cabin::Mesh::Create(root_.name() + (left ? " podL" : " podR"));
    mb::AppendBox(*lid, Vec3(width, 0.02f, depth),
                  glm::translate(Mat4(1.0f), Vec3(0.0f, -0.01f, 0.5f * depth)), Vec4(1.0f));
    cabin::CreateObject("Lid", &pod).AddComponent<cabin::MeshRenderer>(std::move(lid), paint_);
    auto housing = cabin::Mesh::Create(root_.name() + (left ? " housingL" : " housingR"));
    mb::AppendBox(*housing, Vec3(width - 0.02f, kPodHeight, depth - 0.02f),
                  glm::translate(Mat4(1.0f), Vec3(0.0f, -0.02f - 0.5f * kPodHeight, 0.5f * depth)),
                  CarColours::kBlack);
    cabin::CreateObject("Housing", &pod).AddComponent<cabin::MeshRenderer>(std::move(housing), trimMaterial_);
    cabin::SceneObject& mount = cabin::CreateObject(left ? "LampMountL" : "LampMountR", &pod);
    // The housing's underside is at -0.12, so the lens is centred 2 mm below it and its outer half
    // stays clear of the black box.
    mount.transform().SetLocalPosition(Vec3(0.0f, -0.022f - kPodHeight, 0.5f * depth));
    mount.transform().SetLocalEulerAngles(Vec3(90.0f, 0.0f, 0.0f));  // the lamp looks out of the underside
    // The mount's turn lays the lens's y along the pod's depth, which is why its height is a share
    // of `depth`.
    cabin::SceneObject& lamp = Lens(left ? "HeadlightL" : "HeadlightR", mount, Vec3(0.0f),
                                    Vec2(width * 0.82f, depth * 0.7f), false, CarColours::kLens);
    Beam(left ? "HeadBeamL" : "HeadBeamR", lamp);
    // The dark pocket the pod leaves in the bonnet when it stands up.
    const Vec3 pocket =
        Vec3(side * x, topAtHinge, hingeZ) +
        Vec3(0.0f, -std::sin(glm::radians(slope)), std::cos(glm::radians(slope))) * (0.5f * depth);
    // Appended to the fixed trim, so it stays behind when the pod rises. It lies 2 to 6 mm above
    // the bonnet, while the shut lid spans roughly -8 to 12 mm and hides it.
    TrimBox(Vec3(width, 0.004f, depth), pocket + Vec3(0.0f, 0.004f, 0.0f), CarColours::kBlack, slope);
  }
}

void CarKit::Flashers(float x, float yFront, float zFront, float yRear, float zRear, const Vec3& size) {
  cabin::SceneObject& group = cabin::CreateObject("Flashers", &root_);
  struct Corner {
    const char* name;
    float side;
    bool front;
  };
  // The first letter after "Flasher" is front or rear and the second the side, so FlasherRL is
  // rear left. HazardLights puts the same names together from those letters.
  for (const Corner& c : {Corner{"FlasherFL", -1.0f, true}, Corner{"FlasherFR", 1.0f, true},
                          Corner{"FlasherRL", -1.0f, false}, Corner{"FlasherRR", 1.0f, false}})
    Lens(c.name, group, Vec3(c.side * x, c.front ? yFront : yRear, c.front ? zFront : zRear),
         Vec2(size.x, size.y), false, CarColours::kAmber);
}

void CarKit::Doors(const CarShell& s, bool gullwing) {
  // The door takes 62 percent of the cabin's length but at most 1.2 m: a cabin of 1.6 gives 0.992,
  // one of 2.2 would give 1.364 and is cut to 1.2.
  const float doorLen = std::min(1.2f, (s.cabinFront - s.cabinBack) * 0.62f);
  const float doorFront = s.cabinFront - 0.05f;
  for (float side : {-1.0f, 1.0f}) {
    // The pivot carries the mesh itself, and the panels are offset from its origin, so turning the
    // object swings the door about its hinge. DoorStruts tells the two kinds apart by the pivot's
    // height: below 0.9 it adds no strut, so a gull-wing car's roof must be at least that high.
    cabin::SceneObject& pivot = cabin::CreateObject(side < 0.0f ? "DoorL" : "DoorR", &root_);
    auto mesh = cabin::Mesh::Create(root_.name() + (side < 0.0f ? " doorL" : " doorR"));
    if (gullwing) {
      // Hinged on the roof beside the centre line; the panel runs out over the roof edge and down.
      pivot.transform().SetLocalPosition(Vec3(side * 0.12f, s.roof, doorFront - 0.5f * doorLen));
      const float reach = s.width * 0.5f - 0.14f;
      mb::AppendBox(*mesh, Vec3(reach - 0.05f, 0.04f, doorLen),
                    glm::translate(Mat4(1.0f), Vec3(side * 0.5f * reach, 0.0f, 0.0f)), Vec4(1.0f));
      // The side panel hangs from roof height and stops 12 cm above the body's underside: a roof
      // at 1.15 and a clearance of 0.15 give a drop of 0.88, with the lower edge at 0.27.
      const float drop = s.roof - s.clearance - 0.12f;
      mb::AppendBox(*mesh, Vec3(0.05f, drop, doorLen),
                    glm::translate(Mat4(1.0f), Vec3(side * (s.width * 0.5f - 0.02f), -0.5f * drop, 0.0f)),
                    Vec4(1.0f));
    } else {
      // Hinged on the front edge; the panel runs back from it along the side.
      pivot.transform().SetLocalPosition(
          Vec3(side * (s.width * 0.5f + 0.01f), s.clearance + 0.06f, doorFront));
      // The pivot is 6 cm above the body's underside, so this height ends the door 4 cm below the
      // shoulder.
      const float h = s.shoulder - s.clearance - 0.1f;
      mb::AppendBox(*mesh, Vec3(0.04f, h, doorLen),
                    glm::translate(Mat4(1.0f), Vec3(0.0f, 0.5f * h, -0.5f * doorLen)), Vec4(1.0f));
      // The handle.
      mb::AppendBox(*mesh, Vec3(0.03f, 0.03f, 0.16f),
                    glm::translate(Mat4(1.0f), Vec3(side * 0.025f, h - 0.1f, -doorLen + 0.2f)),
                    Vec4(0.2f, 0.2f, 0.2f, 1.0f));
    }
    pivot.AddComponent<cabin::MeshRenderer>(std::move(mesh), paint_);
  }
}

void CarKit::SunRoof(const CarShell& s) {
  cabin::SceneObject& frame = cabin::CreateObject("SunRoof", &root_);
  const float z = s.cabinBack + (s.cabinFront - s.cabinBack) * 0.55f;
  frame.transform().SetLocalPosition(Vec3(0.0f, s.roof + 0.005f, z));
  cabin::SceneObject& panel = cabin::CreateObject("SunRoofPanel", &frame);
  // The length of 0.62 is tied to kHalf (0.31) in CarFeatures.cpp, which places the hinges at the
  // panel's edges; change both together.
  auto mesh = cabin::MeshBuilder::Box(Vec3(0.78f, 0.03f, 0.62f), CarColours::kGlass);
  panel.AddComponent<cabin::MeshRenderer>(std::move(mesh), trimMaterial_);
}

void CarKit::FoldingRoof(const CarShell& s) {
  // Three panels from the windscreen header back; each folds back over the one behind it.
  cabin::SceneObject& roof = cabin::CreateObject("FoldingRoof", &root_);
  // The three panels share 80 percent of the cabin's length, starting 16 percent behind its front.
  // For a cabin from -1.2 to 0.6 each is 0.48 long, and they run from 0.312 back to -1.128.
  const float len = (s.cabinFront - s.cabinBack) * 0.8f / 3.0f;
  for (int i = 0; i < 3; ++i) {
    cabin::SceneObject& pivot = cabin::CreateObject("RoofPanel" + std::to_string(i), &roof);
    const float front = s.cabinFront - (s.cabinFront - s.cabinBack) * 0.16f - static_cast<float>(i) * len;
    // The pivot sits on the panel's rear edge and the mesh is shifted forward by half a length.
    // The folding roof takes these pivot positions as the places for its hinges, so they must stay
    // on the rear edges.
    pivot.transform().SetLocalPosition(Vec3(0.0f, s.roof + 0.01f, front - len));
    auto mesh = cabin::MeshBuilder::Box(Vec3(s.width - 0.2f, 0.05f, len), CarColours::kBlack);
    cabin::SceneObject& panel = cabin::CreateObject("Panel", &pivot);
    panel.transform().SetLocalPosition(Vec3(0.0f, 0.0f, 0.5f * len));
    panel.AddComponent<cabin::MeshRenderer>(std::move(mesh), trimMaterial_);
  }
}

// These are empty objects directly under the root, named by the shared scene constants; only their
// positions matter.
void CarKit::Anchors(const Vec3& hazard, const Vec3& lights, const Vec3& sunroof) {
  Marker(ObjectName::HazarIconPoint, root_, hazard);
  Marker(ObjectName::LightsIcon, root_, lights);
  Marker(ObjectName::SunRoofPoint, root_, sunroof);
}

void CarKit::Features(const CarShell& s, bool sunRoof, bool foldingRoof, bool gullwing) {
  Doors(s, gullwing);
  if (sunRoof) SunRoof(s);
  if (foldingRoof) FoldingRoof(s);
  const float cabinMid = 0.5f * (s.cabinBack + s.cabinFront);
  // The three points float just clear of the car: for a length of 4.2 the first is at z -2.35,
  // behind the tail, and the second at 2.45, ahead of the nose and to the left. The sunroof point
  // is made even for a car without a sunroof.
  Anchors(Vec3(0.0f, s.shoulder + 0.25f, -s.length * 0.5f - 0.25f),
          Vec3(-s.width * 0.3f, s.shoulder, s.length * 0.5f + 0.35f), Vec3(0.0f, s.roof + 0.35f, cabinMid));
}
