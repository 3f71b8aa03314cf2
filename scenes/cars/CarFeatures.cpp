#include "scenes/cars/CarFeatures.h"

#include <memory>
#include <string>

#include "cabin/Scene.h"
#include "cabin/audio/AudioSource.h"
#include "cabin/render/Material.h"
#include "cabin/render/Mesh.h"
#include "cabin/render/MeshBuilder.h"
#include "cabin/render/MeshRenderer.h"
#include "cabin/ui/Button.h"
#include "cabin/ui/RectTransform.h"
#include "cockpit/BMWRoof.h"
#include "cockpit/DMCSideDoor.h"
#include "cockpit/Farlar.h"
#include "cockpit/FlashMain.h"
#include "cockpit/Flashers.h"
#include "cockpit/PopUpLamps.h"
#include "cockpit/SunRoof.h"
#include "cockpit/SunroofControl.h"
#include "menu/MenuEngine.h"
#include "menu/Targetter.h"
#include "scenes/sound/SoundBank.h"
#include "scenes/ui/UiKit.h"

using cabin::Vec3;
using cabin::Vec4;

namespace {

const Vec4 kLensOff(0.5f, 0.5f, 0.5f, 1.0f);
const Vec4 kAmberLit(1.0f, 0.62f, 0.08f, 1.0f);
const Vec4 kAmberDark(0.32f, 0.2f, 0.05f, 1.0f);
const Vec4 kBeamGlow(0.55f, 0.52f, 0.4f, 1.0f);
const Vec4 kOpening(0.02f, 0.02f, 0.03f, 1.0f);

cabin::SceneObject* Child(cabin::SceneObject& parent, const char* path) {
  cabin::Transform* t = parent.transform().FindChild(path);
  return t ? &t->gameObject() : nullptr;
}

cabin::SceneObject& Holder(const char* name, cabin::SceneObject& parent, const Vec3& at,
                           const Vec3& euler = Vec3(0.0f)) {
  cabin::SceneObject& o = cabin::CreateObject(name, &parent);
  o.transform().SetLocalPosition(at);
  o.transform().SetLocalEulerAngles(euler);
  return o;
}

// A soft cone of light ahead of a lamp, drawn additively so it reads as a beam in the showroom air.
void BeamGlow(cabin::SceneObject& beam) {
  auto mesh = cabin::Mesh::Create("beam glow");
  constexpr int kSlices = 6;
  for (int i = 0; i < kSlices; ++i) {
    const float t = (static_cast<float>(i) + 0.5f) / kSlices;
    const float r = 0.06f + 0.32f * t;
    cabin::MeshBuilder::AppendCylinder(*mesh, r, 1.4f / kSlices, 16, false,
                                       glm::translate(cabin::Mat4(1.0f), Vec3(0.0f, 0.0f, 0.1f + 1.4f * t)) *
                                           glm::mat4_cast(cabin::Euler(90.0f, 0.0f, 0.0f)),
                                       Vec4(1.0f, 1.0f, 1.0f, 1.0f - t));
  }
  auto glow = cabin::Material::Create(cabin::Material::Shader::Additive, kBeamGlow * 0.6f, "beam glow");
  glow->doubleSided = true;
  cabin::CreateObject("Glow", &beam).AddComponent<cabin::MeshRenderer>(std::move(mesh), std::move(glow));
}

// Pop-up lamps: the pods rise while the lights are on, shut again when they go off.
void PopUpPods(cabin::SceneObject& group, Farlar& heads) {
  cabin::SceneObject* left = Child(group, "PodL");
  cabin::SceneObject* right = Child(group, "PodR");
  if (!left || !right) return;
  PopUpLamps& pods = group.AddComponent<PopUpLamps>();
  pods.lights = heads;
  pods.Pods = {left, right};
  pods.shutPitch = left->transform().localEulerAngles().x;
  pods.raisedPitch = pods.shutPitch - 90.0f;
}

void Headlights(cabin::SceneObject& car, FlashMain& lamps) {
  cabin::SceneObject* group = Child(car, "Headlights");
  if (!group) return;
  // Fixed lamps sit in the group itself; pop-up lamps in their pods.
  cabin::SceneObject* left = Child(*group, "HeadlightL");
  if (!left) left = Child(*group, "PodL/LampMountL/HeadlightL");
  cabin::SceneObject* right = Child(*group, "HeadlightR");
  if (!right) right = Child(*group, "PodR/LampMountR/HeadlightR");
  if (!left || !right) return;
  auto lens = cabin::Material::Create(cabin::Material::Shader::Unlit, kLensOff, "Mercek");
  Farlar& heads = group->AddComponent<Farlar>();
  heads.SetEnabled(false);  // enabling it switches the lights on
  heads.Mercek = lens;
  heads.Mercekler = {left, right};
  for (cabin::SceneObject* unit : {left, right})
    if (auto* r = unit->GetComponent<cabin::MeshRenderer>()) r->SetMaterial(lens);
  // Element 0 swings by +angle: the right-hand beam, which turns outwards to the right.
  cabin::SceneObject* beamRight = Child(*right, "HeadBeamR");
  cabin::SceneObject* beamLeft = Child(*left, "HeadBeamL");
  heads.Beams = {beamRight, beamLeft};
  for (cabin::SceneObject* beam : {beamRight, beamLeft})
    if (beam) BeamGlow(*beam);
  heads.acilmaacisi = 18.0f;
  heads.indirmeacisi = 12.0f;
  lamps.myheads = heads;
  PopUpPods(*group, heads);
}

void HazardLights(cabin::SceneObject& car, FlashMain& lamps) {
  cabin::SceneObject* group = Child(car, "Flashers");
  if (!group) return;
  auto lit = cabin::Material::Create(cabin::Material::Shader::Unlit, kAmberLit, "flasher lit");
  lit->SetColor("_EmissionColor", kAmberLit);
  auto dark = cabin::Material::Create(cabin::Material::Shader::Unlit, kAmberDark, "flasher dark");
  // One sweep per side, front to back.
  for (const char* side : {"L", "R"}) {
    cabin::SceneObject& holder = cabin::CreateObject(std::string("Side") + side, group);
    Flashers& sweep = holder.AddComponent<Flashers>();
    sweep.OpenMat = lit;
    sweep.CloseMat = dark;
    sweep.SlideTimer = 0.09f;
    for (const char* corner : {"F", "R"}) {
      cabin::SceneObject* segment = Child(*group, (std::string("Flasher") + corner + side).c_str());
      if (!segment) continue;
      auto* r = segment->GetComponent<cabin::MeshRenderer>();
      if (!r) continue;
      r->SetMaterial(dark);
      sweep.FlashObjects.push_back(r);
    }
    lamps.myflashers.push_back(sweep);
  }
  lamps.WaitTimer = 0.55f;
}

cabin::AudioSource& Servo(cabin::SceneObject& at) {
  cabin::SceneObject& holder = cabin::CreateObject("Servo", &at);
  auto& servo = holder.AddComponent<cabin::AudioSource>();
  servo.clip = SoundBank::Get(Sound::Servo);
  servo.loop = true;
  servo.volume = 0.7f;
  return servo;
}

// The panel hangs from a front hinge, which hangs from a rear hinge (turned round, so the panel's
// front lies along its -z), which rides on the slide: lower the back, lower the front, slide it back
// under the roof, leaving the dark opening.
void Sunroof(cabin::SceneObject& car) {
  cabin::SceneObject* frame = Child(car, "SunRoof");
  cabin::SceneObject* panel = frame ? Child(*frame, "SunRoofPanel") : nullptr;
  if (!panel) return;
  constexpr float kHalf = 0.31f;  // half the panel's length
  auto hole = cabin::Mesh::Create("sunroof opening");
  cabin::MeshBuilder::AppendBox(*hole, Vec3(0.74f, 0.004f, 0.58f));
  cabin::CreateObject("Opening", frame)
      .AddComponent<cabin::MeshRenderer>(std::move(hole),
                                         cabin::Material::Create(cabin::Material::Shader::Unlit, kOpening));
  cabin::SceneObject& slide = Holder("SunRoofSlide", *frame, Vec3(0.0f));
  cabin::SceneObject& rear =
      Holder("SunRoofRearHinge", slide, Vec3(0.0f, 0.0f, -kHalf), Vec3(0.0f, 180.0f, 0.0f));
  cabin::SceneObject& front = Holder("SunRoofFrontHinge", rear, Vec3(0.0f, 0.0f, -2.0f * kHalf));
  panel->transform().SetParent(&front.transform(), true);

  SunRoof& roof = car.AddComponent<SunRoof>();
  roof.SetEnabled(false);
  roof.OnMentese = front;
  roof.ArkaMentese = rear;
  roof.Kizak = slide;
  roof.OnMenteseAcisi = 5.0f;     // the back drops about 5 cm
  roof.ArkaMenteseAcisi = -5.0f;  // then the front: the panel lies just under the roof
  roof.KizakMesafesi = -0.55f;
  roof.AcilmaHizi = 0.0f;  // the default 2 degrees a second
  roof.servo = Servo(*frame);
}

// A placement beside a panel (a sibling, so local positions compare), offset from where it is.
cabin::SceneObject& Placement(const char* name, cabin::SceneObject& panel, const Vec3& offset) {
  cabin::SceneObject& o = cabin::CreateObject(name, &panel.transform().parent()->gameObject());
  o.transform().SetLocalPosition(panel.transform().localPosition() + offset);
  o.transform().SetLocalRotation(panel.transform().localRotation());
  return o;
}

// The three roof panels fold back about a main hinge low behind the seats into the boot; the front
// panel folds back over the others about its own hinge; a boot lid hinged at the tail lifts to let
// them in and shuts over them.
void FoldingRoof(cabin::SceneObject& car) {
  cabin::SceneObject* roofGroup = Child(car, "FoldingRoof");
  cabin::SceneObject* front = roofGroup ? Child(*roofGroup, "RoofPanel0") : nullptr;
  cabin::SceneObject* middle = roofGroup ? Child(*roofGroup, "RoofPanel1") : nullptr;
  cabin::SceneObject* back = roofGroup ? Child(*roofGroup, "RoofPanel2") : nullptr;
  if (!front || !middle || !back) return;
  const Vec3 rearEdge = back->transform().localPosition();
  const Vec3 frontRear = front->transform().localPosition();  // the front panel's rear edge

  cabin::SceneObject& main =
      Holder("MainHinge", *roofGroup, rearEdge + Vec3(0.0f, -0.5f, 0.25f), Vec3(0, -90, 0));
  for (cabin::SceneObject* p : {middle, back}) p->transform().SetParent(&main.transform(), true);
  cabin::SceneObject& fold = cabin::CreateObject("FoldHinge", &main);
  fold.transform().SetPosition(roofGroup->transform().TransformPoint(frontRear));
  fold.transform().SetLocalEulerAngles(Vec3(0.0f));
  front->transform().SetParent(&fold.transform(), true);

  // The boot lid: a painted panel over the rear deck, hinged at the tail.
  cabin::SceneObject* body = Child(car, "Body");
  const float tail = rearEdge.z - 0.95f;
  cabin::SceneObject& boot =
      Holder("BootLid", *roofGroup, Vec3(0.0f, rearEdge.y - 0.5f, tail), Vec3(0, 180, 0));
  auto lid = cabin::Mesh::Create("boot lid");
  cabin::MeshBuilder::AppendBox(*lid, Vec3(1.5f, 0.03f, 0.85f),
                                glm::translate(cabin::Mat4(1.0f), Vec3(0, 0.02f, -0.43f)));
  auto* paint = body ? body->GetComponent<cabin::MeshRenderer>() : nullptr;
  cabin::CreateObject("Lid", &boot)
      .AddComponent<cabin::MeshRenderer>(std::move(lid),
                                         paint ? paint->sharedMaterial() : cabin::Material::Create());

  BMWRoof& roof = car.AddComponent<BMWRoof>();
  roof.OnParca = front;
  roof.OnParcaKapaliPos = Placement("FrontShut", *front, Vec3(0.0f));
  roof.OnParcaAcikPos = Placement("FrontOpen", *front, Vec3(0.0f, 0.03f, -0.02f));
  roof.ArkaParca = back;
  roof.ArkaParcaKapali = Placement("BackShut", *back, Vec3(0.0f));
  roof.ArkaParcaAcik = Placement("BackOpen", *back, Vec3(0.0f, 0.03f, 0.02f));
  roof.Bagaj = boot;
  roof.AnaMentese = main;
  roof.ToplamaMentese = fold;
}

// The gull-wing door's strut: from the sill up to the door, folding as the door lifts.
void DoorStruts(cabin::SceneObject& car) {
  for (const char* name : {"DoorL", "DoorR"}) {
    cabin::SceneObject* door = Child(car, name);
    if (!door || door->transform().localPosition().y < 0.9f) continue;  // hinged doors have none
    cabin::SceneObject& strut = Holder("Strut", car, door->transform().localPosition() + Vec3(0, -0.25f, 0));
    auto mesh = cabin::Mesh::Create("door strut");
    cabin::MeshBuilder::AppendCylinder(*mesh, 0.012f, 0.4f, 8, true,
                                       glm::translate(cabin::Mat4(1.0f), Vec3(0.0f, 0.2f, 0.0f)),
                                       Vec4(0.7f, 0.7f, 0.72f, 1.0f));
    cabin::CreateObject("Rod", &strut)
        .AddComponent<cabin::MeshRenderer>(std::move(mesh), cabin::Material::Create());
    strut.AddComponent<DMCSideDoor>().MenteseBaba = door;
  }
}

}  // namespace

void AttachCarFeatures(cabin::SceneObject& car) {
  FlashMain& lamps = car.AddComponent<FlashMain>();
  Headlights(car, lamps);
  HazardLights(car, lamps);
  Sunroof(car);
  FoldingRoof(car);
  DoorStruts(car);
}

void AttachRoofControl(cabin::SceneObject& mainCanvas, MenuEngine& garage) {
  SunroofControl& control = mainCanvas.AddComponent<SunroofControl>();
  Targetter* icon = garage.sunr.Get();
  cabin::Button* button =
      icon && icon->UI_Element ? icon->UI_Element->gameObject().GetComponent<cabin::Button>() : nullptr;
  if (button) button->onClick.AddListener(ui::Operation(control, &SunroofControl::Toggle));
}
