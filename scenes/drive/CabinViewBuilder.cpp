#include "scenes/drive/CabinViewBuilder.h"

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>

#include "cabin/Scene.h"
#include "cabin/render/Bloom.h"
#include "cabin/render/Camera.h"
#include "cabin/render/Material.h"
#include "cabin/render/Mesh.h"
#include "cabin/render/MeshBuilder.h"
#include "cabin/render/MeshRenderer.h"
#include "cabin/render/Texture.h"
#include "cockpit/ChamRotator.h"
#include "cockpit/DriverHands.h"
#include "cockpit/HandToggle.h"
#include "cockpit/MirrorToggle.h"
#include "cockpit/MirrorView.h"
#include "menu/GameCarPick.h"
#include "menu/StoredOptions.h"
#include "menu/colorloader.h"
#include "road/ProfileStore.h"
#include "road/SceneContract.h"
#include "scenes/cars/CarTable.h"
#include "scenes/ui/UiKit.h"

using cabin::Mat4;
using cabin::Vec2;
using cabin::Vec3;
using cabin::Vec4;

namespace {

const Vec4 kHousing(0.05f, 0.05f, 0.06f, 1.0f);
const Vec4 kPlainGlass(0.62f, 0.68f, 0.74f, 1.0f);
const Vec4 kSleeve(0.16f, 0.2f, 0.3f, 1.0f);
const Vec4 kSkin(0.78f, 0.6f, 0.48f, 1.0f);

Mat4 At(const Vec3& p, const Vec3& euler = Vec3(0.0f)) {
  return glm::translate(Mat4(1.0f), p) * glm::mat4_cast(cabin::EulerToQuat(euler));
}

cabin::MeshRenderer& Solid(const std::string& name, cabin::SceneObject& parent,
                           std::shared_ptr<cabin::Mesh> mesh, const Vec4& colour, float gloss) {
  cabin::SceneObject& o = cabin::CreateObject(name, &parent);
  auto material = cabin::Material::Create(cabin::Material::Shader::Lit, colour, name);
  material->SetFloat("_Glossiness", gloss);
  return o.AddComponent<cabin::MeshRenderer>(std::move(mesh), std::move(material));
}

struct MirrorSpec {
  const char* name;
  Vec3 at;        // glass centre, cabin space
  Vec2 glass;     // width, height in metres
  Vec3 look;      // the camera's turn from straight back (degrees)
  float fov;      // vertical, degrees
  Vec2 texture;   // picture size in pixels
  float outward;  // how far the camera sits outside the glass, to see past the car's flank
};

// One mirror: a housing, the glass facing the driver and a camera looking back from it.
void Mirror(cabin::SceneObject& set, const MirrorSpec& m) {
  cabin::SceneObject& unit = cabin::CreateObject(m.name, &set);
  unit.transform().SetLocalPosition(m.at);
  auto housing = cabin::Mesh::Create(std::string(m.name) + " housing");
  cabin::MeshBuilder::AppendBox(*housing, Vec3(m.glass.x + 0.03f, m.glass.y + 0.03f, 0.04f),
                                At(Vec3(0, 0, 0.022f)));
  Solid("Housing", unit, std::move(housing), kHousing, 0.2f);

  auto picture = cabin::Texture::Create(static_cast<int>(m.texture.x), static_cast<int>(m.texture.y),
                                        std::string(m.name) + " picture");
  picture->repeat = false;
  cabin::SceneObject& eyeObject = cabin::CreateObject("Eye", &unit);
  eyeObject.transform().SetLocalPosition(Vec3(m.outward, 0.0f, 0.0f));
  eyeObject.transform().SetLocalEulerAngles(Vec3(m.look.x, 180.0f + m.look.y, 0.0f));
  auto& eye = eyeObject.AddComponent<cabin::Camera>();
  eye.targetTexture = picture;
  eye.fieldOfView = m.fov;
  eye.nearClip = 0.3f;  // past the headrests and the rear window's frame
  eye.farClip = 300.0f;

  auto live =
      cabin::Material::Create(cabin::Material::Shader::Unlit, Vec4(1.0f), std::string(m.name) + " live");
  live->texture = picture;
  // A mirror swaps left and right of what the camera behind sees.
  live->textureScale = Vec2(-1.0f, 1.0f);
  live->textureOffset = Vec2(1.0f, 0.0f);
  auto plain =
      cabin::Material::Create(cabin::Material::Shader::Lit, kPlainGlass, std::string(m.name) + " plain");
  plain->SetFloat("_Glossiness", 1.0f);

  auto glassMesh = cabin::Mesh::Create(std::string(m.name) + " glass");
  cabin::MeshBuilder::AppendPlane(*glassMesh, m.glass.x, m.glass.y, 1, 1,
                                  glm::mat4_cast(cabin::Euler(-90.0f, 0.0f, 0.0f)));
  cabin::SceneObject& glassObject = cabin::CreateObject("Glass", &unit);
  auto& glass = glassObject.AddComponent<cabin::MeshRenderer>(std::move(glassMesh), plain);

  auto& view = unit.AddComponent<MirrorView>();
  view.eye = eye;
  view.glass = glass;
  view.picture = live;
  view.plain = plain;
}

cabin::SceneObject& BuildMirrors(cabin::SceneObject& shell) {
  cabin::SceneObject& set = cabin::CreateObject("MirrorSet", &shell);
  set.SetTag(Tag::Mirrors);
  set.AddComponent<MirrorToggle>();
  cabin::SceneObject& mirrors = cabin::CreateObject("Mirrors", &set);
  // Rear-view mirror under the windscreen header, turned a little towards the driver.
  Mirror(mirrors, {"RearView", Vec3(-0.02f, 1.34f, 0.17f), Vec2(0.23f, 0.066f), Vec3(2.0f, 0.0f, 0.0f), 16.0f,
                   Vec2(384, 112), 0.0f});
  // Door mirrors on their stalks, looking back along the flanks.
  Mirror(mirrors, {"MirrorL", Vec3(-1.0f, 1.04f, 0.545f), Vec2(0.17f, 0.11f), Vec3(1.0f, 12.0f, 0.0f), 22.0f,
                   Vec2(192, 128), -0.16f});
  Mirror(mirrors, {"MirrorR", Vec3(1.0f, 1.04f, 0.545f), Vec2(0.17f, 0.11f), Vec3(1.0f, -12.0f, 0.0f), 22.0f,
                   Vec2(192, 128), 0.16f});
  return set;
}

// A closed hand round the rim: palm, four fingers over the top of the rim and the thumb along it, in
// the wheel's space (y towards the driver, the rim running along the local x at the grip).
std::shared_ptr<cabin::Mesh> HandMesh(float side) {
  auto mesh = cabin::Mesh::Create(side < 0 ? "HandL" : "HandR");
  cabin::MeshBuilder::AppendBox(*mesh, Vec3(0.075f, 0.045f, 0.065f), At(Vec3(0.0f, 0.03f, 0.0f)), kSkin);
  for (int f = 0; f < 4; ++f)
    cabin::MeshBuilder::AppendBox(*mesh, Vec3(0.019f, 0.05f, 0.022f),
                                  At(Vec3(-0.03f + 0.02f * static_cast<float>(f), -0.005f, 0.03f)), kSkin);
  cabin::MeshBuilder::AppendBox(*mesh, Vec3(0.02f, 0.02f, 0.05f), At(Vec3(side * -0.045f, 0.02f, -0.02f)),
                                kSkin);
  return mesh;
}

cabin::SceneObject& BuildHands(cabin::SceneObject& shell, cabin::SceneObject& wheel, const Vec3& hub) {
  cabin::SceneObject& set = cabin::CreateObject("HandSet", &shell);
  set.SetTag(Tag::Hands);
  set.AddComponent<HandToggle>();
  cabin::SceneObject& hands = cabin::CreateObject("Hands", &set);
  auto& pose = hands.AddComponent<DriverHands>();
  pose.wheel = wheel;
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? -1.0f : 1.0f;
    DriverHands::Side& s = pose.sides[static_cast<size_t>(i)];
    // Ten to two on a rim of 0.18 m.
    s.grip = Vec3(side * 0.156f, 0.0f, 0.09f);
    s.elbow = hub + Vec3(side * 0.26f, -0.12f, -0.42f);
    s.hand = &Solid(side < 0 ? "HandL" : "HandR", hands, HandMesh(side), kSkin, 0.1f).gameObject();
    auto sleeve = cabin::Mesh::Create("Forearm");
    cabin::MeshBuilder::AppendCylinder(*sleeve, 0.034f, 1.0f, 10, true, Mat4(1.0f), Vec4(1.0f));
    s.forearm =
        &Solid(side < 0 ? "ForearmL" : "ForearmR", hands, std::move(sleeve), kSleeve, 0.05f).gameObject();
  }
  return set;
}

// Areas of the HUD whose touches are meant for the controls, not for looking round: the pedals bottom
// right, the wheel, arrows and tilt-mode brake bottom left, and the radio's buttons bottom centre.
void KeepControlsOut(ChamRotator& look, cabin::SceneObject& canvas) {
  auto area = [&](const char* name, Vec2 corner, Vec2 size) {
    cabin::SceneObject& o = ui::Element(name, canvas, ui::Corner(corner, Vec2(0.0f), size));
    return cabin::Ref<cabin::RectTransform>(o.GetComponent<cabin::RectTransform>());
  };
  look.gaspos = area("LookBlockPedals", Vec2(1.0f, 0.0f), Vec2(720.0f, 560.0f));
  look.strpos = area("LookBlockSteering", Vec2(0.0f, 0.0f), Vec2(720.0f, 560.0f));
  look.rdpos = area("LookBlockRadio", Vec2(0.5f, 0.0f), Vec2(520.0f, 300.0f));
}

void ApplyBloom() {
  cabin::Camera* camera = cabin::Camera::main();
  if (!camera) return;
  auto* bloom = camera->GetComponent<cabin::Bloom>();
  if (!bloom) bloom = &camera->gameObject().AddComponent<cabin::Bloom>();
  bloom->SetEnabled(StoredOptions::Bloom() == 1);
}

void TakeGarageChoices(cabin::SceneObject& car, cabin::Transform& shell) {
  auto& pick = car.AddComponent<GameCarPick>();
  pick.Cars.resize(GarageCars().cars.size());
  const int chosen = ProfileStore::GetInt(ProfileKey::CurrentCar);
  if (chosen >= 0 && chosen < static_cast<int>(pick.Cars.size()))
    pick.Cars[static_cast<size_t>(chosen)] = car;
  if (cabin::Transform* body = shell.FindChild("Body"))
    if (auto* paint = body->gameObject().GetComponent<cabin::MeshRenderer>())
      car.AddComponent<colorloader>().InCarColor = paint->sharedMaterial();
}

}  // namespace

CabinView BuildCabinView(cabin::SceneObject& car, cabin::SceneObject& canvas) {
  CabinView view;
  cabin::Transform* shell = car.transform().FindChild("HorRotator");
  // The rim's holder: the wheel drawn in its xz plane, turning with the steering.
  cabin::Transform* column = shell ? shell->FindChild("SteeringColumn") : nullptr;
  cabin::Transform* wheel = column ? column->FindChild("SteeringAxis/Steering/WheelRim") : nullptr;
  if (shell) {
    view.mirrors = &BuildMirrors(shell->gameObject());
    if (wheel) view.hands = &BuildHands(shell->gameObject(), wheel->gameObject(), column->localPosition());
    TakeGarageChoices(car, *shell);
  }
  cabin::SceneObject& rota = cabin::CreateObject(std::string(ObjectName::CamRota));
  view.look = &rota.AddComponent<ChamRotator>();
  KeepControlsOut(*view.look, canvas);
  ApplyBloom();
  return view;
}
