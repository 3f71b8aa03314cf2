/*
 * Creates the fixed roadside objects in the scene and returns plain pointers to them. Each builder
 * makes an object, shown or hidden, shapes a mesh from simple solids and passes it to AddMesh,
 * which attaches it with its materials. Submeshes and materials are matched by order, so the two
 * must change together. The driver arrives from negative z, which is why faces and texts lie at
 * negative local z.
 */
#include "scenes/drive/RoadsideBuilder.h"

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>

#include "cabin/Physics.h"
#include "cabin/Scene.h"
#include "cabin/render/MeshBuilder.h"
#include "cabin/render/MeshRenderer.h"
#include "cabin/ui/TextMesh.h"
#include "road/GameTexts.h"
#include "scenes/drive/DriveLook.h"

using cabin::Mat4;
using cabin::Vec3;
using cabin::Vec4;

namespace {

// World z of each object (see the header for why they all stand just before z = 0).
constexpr float kRadarSignZ = -48.0f;
constexpr float kDistanceSignZ = -36.0f;
constexpr float kDiamondZ = -30.0f;
constexpr float kRadarZ = -22.0f;
constexpr float kGateZ = -12.0f;
// The radar's trigger is centred and sized from this value too, so moving the roadside also
// changes the trigger's width.
constexpr float kRoadsideX = 9.0f;

const Vec4 kSteel(0.55f, 0.57f, 0.6f, 1);

cabin::SceneObject& Hidden(const char* name, const Vec3& at) {
  cabin::SceneObject& o = cabin::CreateObject(name);
  o.transform().SetPosition(at);
  o.SetActive(false);
  return o;
}

// Call this after the last Append, since MarkChanged announces the geometry as it stands here. The
// materials must follow the order in which the submeshes were begun.
void AddMesh(cabin::SceneObject& o, std::shared_ptr<cabin::Mesh> mesh,
             std::vector<std::shared_ptr<cabin::Material>> materials) {
  mesh->MarkChanged();
  auto& r = o.AddComponent<cabin::MeshRenderer>();
  r.mesh = std::move(mesh);
  r.bakedLight = true;  // signs, gates and the radar stand still
  r.materials = std::move(materials);
}

cabin::SceneObject& Shown(const char* name, const Vec3& at) {
  cabin::SceneObject& o = cabin::CreateObject(name);
  o.transform().SetPosition(at);
  return o;
}

// Text faces a camera looking along +z, as the driver does. It is laid out once with every glyph it
// will show, so neither the glyph atlas nor the text's buffers grow while the drive runs.
cabin::TextMesh& SignText(cabin::SceneObject& parent, const char* name, const Vec3& at, float size,
                          const std::string& glyphs) {
  cabin::SceneObject& o = cabin::CreateObject(name, &parent);
  o.transform().SetLocalPosition(at);
  auto& text = o.AddComponent<cabin::TextMesh>();
  text.characterSize = size;
  text.anchor = cabin::TextAnchor::MiddleCenter;
  text.color = Vec4(1.0f);
  auto& renderer = o.AddComponent<cabin::MeshRenderer>();
  renderer.mesh = text.mesh();
  renderer.SetMaterial(text.material());
  // Laying out the full glyph set and then an empty string leaves the text prepared but blank, so
  // the caller has to set what should be seen.
  text.text = glyphs;
  text.Refresh();
  text.text.clear();
  text.Refresh();
  return text;
}

void BuildDistanceSign(RoadsideObjects& out, const DriveLook& look, const std::string& glyphs) {
  cabin::SceneObject& sign = Shown("TabelaObj", {kRoadsideX + 0.6f, 0.0f, kDistanceSignZ});
  auto frame = cabin::Mesh::Create("distance sign");
  frame->BeginSubMesh();
  // The posts sit behind the board: their front is at 0.12 - 0.09 = 0.03, while the board's front
  // face is at -0.04, so they do not show through it.
  for (float x : {-2.3f, 2.3f})
    cabin::MeshBuilder::AppendBox(*frame, {0.18f, 4.8f, 0.18f}, glm::translate(Mat4(1), Vec3(x, 2.4f, 0.12f)),
                                  kSteel);
  frame->BeginSubMesh();
  cabin::MeshBuilder::AppendBox(*frame, {5.6f, 2.8f, 0.08f}, glm::translate(Mat4(1), Vec3(0, 3.6f, 0)),
                                Vec4(1));
  AddMesh(sign, frame, {look.plain, look.board});
  out.distanceSign = &sign;
  // The text floats 0.02 before the board's front face at -0.04; in the same plane the two would
  // flicker. The board spans heights 2.2 to 5.0 and holds both lines.
  out.cityName = &SignText(sign, "cityName", {0.0f, 4.25f, -0.06f}, 1.0f, glyphs);
  out.cityKM = &SignText(sign, "cityKM", {0.0f, 2.95f, -0.06f}, 0.9f, "-0123456789 KM");
}

cabin::SceneObject& BuildGate(const char* name, const char* words, const Vec4& colour,
                              const DriveLook& look) {
  cabin::SceneObject& gate = Shown(name, {0.0f, 0.0f, kGateZ});
  auto mesh = cabin::Mesh::Create(name);
  for (float x : {-12.0f, 12.0f})
    cabin::MeshBuilder::AppendBox(*mesh, {1.0f, 8.0f, 1.0f}, glm::translate(Mat4(1), Vec3(x, 4.0f, 0)),
                                  colour * 0.8f);
  // The beam's underside is at 8.2 - 0.9 = 7.3, below the post tops at 8.0, so no gap shows. Its
  // ends overhang the posts by 0.5.
  cabin::MeshBuilder::AppendBox(*mesh, {26.0f, 1.8f, 0.8f}, glm::translate(Mat4(1), Vec3(0, 8.2f, 0)),
                                colour);
  AddMesh(gate, mesh, {look.plain});
  const std::string shown = GameTexts::InChosenLanguage(words);  // a copy: words is no std::string
  // SignText returns with the text cleared, so the same string is set again. The words stand 0.05
  // before the beam's front face at -0.4.
  SignText(gate, "Words", {0.0f, 8.2f, -0.45f}, 1.5f, shown).text = shown;
  return gate;
}

void BuildRadarSign(RoadsideObjects& out, const DriveLook& look) {
  cabin::SceneObject& sign = Hidden("Tabela", {kRoadsideX, 0.0f, kRadarSignZ});
  auto mesh = cabin::Mesh::Create("radar sign");
  mesh->BeginSubMesh();
  cabin::MeshBuilder::AppendCylinder(*mesh, 0.07f, 3.0f, 6, false,
                                     glm::translate(Mat4(1), Vec3(0, 1.5f, 0.06f)), kSteel);
  mesh->BeginSubMesh();
  cabin::MeshBuilder::AppendBox(*mesh, {1.3f, 1.3f, 0.04f}, glm::translate(Mat4(1), Vec3(0, 3.0f, 0)),
                                Vec4(1));
  AddMesh(sign, mesh, {look.plain, look.radarSign});
  out.radarSign = &sign;
}

void BuildRadar(RoadsideObjects& out, const DriveLook& look) {
  cabin::SceneObject& radar = Hidden("Radar", {kRoadsideX, 0.0f, kRadarZ});
  auto mesh = cabin::Mesh::Create("radar");
  mesh->BeginSubMesh();
  cabin::MeshBuilder::AppendCylinder(*mesh, 0.12f, 5.0f, 8, true, glm::translate(Mat4(1), Vec3(0, 2.5f, 0)),
                                     kSteel);
  // The radar stands right of the road, so negative x points towards the road: the arm runs from
  // -1.5 to 0.1 and carries the head near its end.
  cabin::MeshBuilder::AppendBox(*mesh, {1.6f, 0.3f, 0.3f}, glm::translate(Mat4(1), Vec3(-0.7f, 5.0f, 0)),
                                kSteel);
  cabin::MeshBuilder::AppendBox(*mesh, {0.7f, 0.6f, 0.9f}, glm::translate(Mat4(1), Vec3(-1.4f, 4.7f, 0)),
                                {0.9f, 0.9f, 0.88f, 1});
  cabin::MeshBuilder::AppendBox(*mesh, {0.5f, 0.35f, 0.05f},
                                glm::translate(Mat4(1), Vec3(-1.4f, 4.7f, -0.47f)), {0.1f, 0.1f, 0.12f, 1});
  AddMesh(radar, mesh, {look.plain});
  // The gate the car drives through: across the whole road, kept off the pavement furniture.
  auto& zone = radar.AddComponent<cabin::BoxCollider>();
  zone.isTrigger = true;
  // Undoes the radar's own offset, so the trigger is centred on world x = 0. With a roadside of 9
  // it is 17 wide and covers x from -8.5 to 8.5, heights 0 to 4 and z from -23 to -21.
  zone.center = Vec3(-kRoadsideX, 2.0f, 0.0f);
  zone.size = Vec3(2.0f * kRoadsideX - 1.0f, 4.0f, 2.0f);
  // The flash the radar fires, hidden until it catches someone.
  cabin::SceneObject& flash = cabin::CreateObject("Flash", &radar);
  flash.transform().SetLocalPosition({-1.4f, 4.7f, -0.55f});
  auto flashMesh = cabin::Mesh::Create("radar flash");
  cabin::MeshBuilder::AppendSphere(*flashMesh, 0.35f, 8, 4);
  AddMesh(flash, flashMesh, {look.glow});
  // The flash has its own active flag, so showing the radar does not show the flash with it.
  flash.SetActive(false);
  out.radar = &radar;
}

void BuildDiamond(RoadsideObjects& out, const DriveLook& look) {
  cabin::SceneObject& diamond = Hidden("Diamond", {0.0f, 1.1f, kDiamondZ});
  auto mesh = cabin::Mesh::Create("diamond");
  // Four segments and two rings make an octahedron; stretched, a gem.
  cabin::MeshBuilder::AppendSphere(*mesh, 0.55f, 4, 2, glm::scale(Mat4(1), Vec3(1.0f, 1.4f, 1.0f)));
  AddMesh(diamond, mesh, {look.diamond});
  auto& zone = diamond.AddComponent<cabin::SphereCollider>();
  zone.isTrigger = true;
  // The gem is only 0.55 in half width, so the larger trigger also catches a car that passes
  // slightly beside it.
  zone.radius = 1.2f;
  out.diamond = &diamond;
}

}  // namespace

RoadsideObjects BuildRoadsideObjects(const DriveLook& look, const std::string& signGlyphs) {
  RoadsideObjects out;
  BuildDistanceSign(out, look, signGlyphs);
  // Both gateways stand at the same spot and overlap while both are shown.
  out.avenueGate = &BuildGate("Daratl1", "林荫大道", {0.15f, 0.55f, 0.5f, 1}, look);
  out.centreGate = &BuildGate("Daratl2", "市中心", {0.45f, 0.25f, 0.6f, 1}, look);
  BuildRadarSign(out, look);
  BuildRadar(out, look);
  BuildDiamond(out, look);
  return out;
}
