#include "scenes/drive/DashboardBuilder.h"

#include <cmath>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "cabin/Scene.h"
#include "cabin/audio/AudioSource.h"
#include "cabin/render/Material.h"
#include "cabin/render/Mesh.h"
#include "cabin/render/MeshBuilder.h"
#include "cabin/render/MeshRenderer.h"
#include "cabin/ui/TextMesh.h"
#include "radio/GaugeArc.h"
#include "radio/HudnRadio.h"
#include "radio/ScrollingDisplay.h"
#include "road/GameTexts.h"
#include "scenes/sound/SoundBank.h"

using cabin::Mat4;
using cabin::Vec3;
using cabin::Vec4;

namespace {

// Car-local layout in metres (x right, y up, z forward), matching the cabin's instrument hood.
constexpr float kDriverX = -0.37f;
constexpr float kDialRadius = 0.072f;
const Vec3 kRevDial(kDriverX - 0.1f, 0.93f, 0.247f);
const Vec3 kSpeedDial(kDriverX + 0.1f, 0.93f, 0.247f);
constexpr float kDialTilt = 10.0f;  // the faces lean back towards the driver's eyes
const Vec3 kRadioScreen(0.05f, 0.895f, 0.27f);
constexpr float kRadioScreenText = 0.23f;  // the glass's width less a margin at each side
constexpr float kStartAngle = -135.0f;     // zero on the dials, clockwise from straight up
constexpr float kSweep = 270.0f;

const Vec4 kScale(0.86f, 0.88f, 0.9f, 1.0f);
const Vec4 kRedZone(0.95f, 0.18f, 0.12f, 1.0f);
const Vec4 kNeedle(1.0f, 0.42f, 0.08f, 1.0f);
const Vec4 kRevArc(0.95f, 0.55f, 0.1f, 1.0f);
const Vec4 kSpeedArc(0.2f, 0.75f, 1.0f, 1.0f);
const Vec4 kScreen(0.02f, 0.04f, 0.05f, 1.0f);
const Vec4 kScreenText(0.55f, 0.9f, 1.0f, 1.0f);

cabin::SceneObject& Unlit(const char* name, cabin::SceneObject& parent, std::shared_ptr<cabin::Mesh> mesh) {
  cabin::SceneObject& object = cabin::CreateObject(name, &parent);
  auto material = cabin::Material::Create(cabin::Material::Shader::Unlit, Vec4(1.0f), name);
  material->doubleSided = true;
  object.AddComponent<cabin::MeshRenderer>(std::move(mesh), std::move(material));
  return object;
}

constexpr size_t kLabelCharacters = 96;

cabin::TextMesh& Label(const char* name, cabin::SceneObject& parent, const Vec3& at, float size,
                       cabin::TextAnchor anchor, const Vec4& colour, std::string text = {}) {
  cabin::SceneObject& object = cabin::CreateObject(name, &parent);
  object.transform().SetLocalPosition(at);
  cabin::TextMesh& label = object.AddComponent<cabin::TextMesh>();
  label.characterSize = size;
  label.anchor = anchor;
  label.color = colour;
  label.pixelsPerEm = 96;
  label.Reserve(kLabelCharacters);  // speeds, station names and song titles change while driving
  label.text = std::move(text);
  return label;
}

// A point on the dial face at `angle` degrees clockwise from up.
Vec3 OnFace(float angle, float radius, float z = 0.0f) {
  const float a = glm::radians(angle);
  return Vec3(std::sin(a) * radius, std::cos(a) * radius, z);
}

// Tick marks every `minor` units and figures every `major` units, in the dial's own x/y plane.
void BuildScale(cabin::SceneObject& dial, float top, float major, float minor, float redFrom,
                float figureUnit) {
  auto mesh = cabin::Mesh::Create("DialScale");
  const int ticks = static_cast<int>(std::lround(top / minor));
  for (int i = 0; i <= ticks; ++i) {
    const float value = minor * static_cast<float>(i);
    const float angle = kStartAngle + kSweep * value / top;
    const bool isMajor = std::fmod(value + 0.001f, major) < 0.01f;
    const float length = isMajor ? 0.012f : 0.006f;
    // Each tick is the face it shows the driver (who looks along the dial's +z): the ticks stand
    // half a millimetre proud of the dial, too little for their sides to show.
    const Vec3 mid = OnFace(angle, kDialRadius - 0.008f - length * 0.5f, -0.00125f);
    const Mat4 m = glm::translate(Mat4(1.0f), mid) *
                   glm::rotate(Mat4(1.0f), glm::radians(-angle), Vec3(0, 0, 1)) *
                   glm::rotate(Mat4(1.0f), glm::radians(-90.0f), Vec3(1, 0, 0));
    cabin::MeshBuilder::AppendPlane(*mesh, isMajor ? 0.0022f : 0.0012f, length, 1, 1, m,
                                    value >= redFrom ? kRedZone : kScale);
    if (isMajor) {
      char figure[8];
      std::snprintf(figure, sizeof figure, "%d", static_cast<int>(std::lround(value / figureUnit)));
      Label("Figure", dial, OnFace(angle, kDialRadius - 0.03f, -0.001f), 0.0105f,
            cabin::TextAnchor::MiddleCenter, value >= redFrom ? kRedZone : kScale, figure);
    }
  }
  Unlit("Scale", dial, std::move(mesh));
}

// The needle turns about its local y, which the pivot points out of the dial at the driver; at 0°
// it points at the dial's zero.
cabin::SceneObject& BuildNeedle(cabin::SceneObject& dial) {
  cabin::SceneObject& pivot = cabin::CreateObject("NeedlePivot", &dial);
  pivot.transform().SetLocalPosition(Vec3(0.0f, 0.0f, -0.003f));
  pivot.transform().SetLocalEulerAngles(Vec3(-90.0f, 0.0f, 0.0f));
  cabin::SceneObject& needle = cabin::CreateObject("Needle", &pivot);
  auto mesh = cabin::Mesh::Create("Needle");
  const float a = glm::radians(kStartAngle);
  const Vec3 towards(std::sin(a), 0.0f, std::cos(a));
  const float length = kDialRadius - 0.012f;
  const Mat4 m = glm::translate(Mat4(1.0f), towards * (length * 0.5f - 0.008f)) *
                 glm::rotate(Mat4(1.0f), a, Vec3(0, 1, 0));
  cabin::MeshBuilder::AppendBox(*mesh, Vec3(0.0025f, 0.0015f, length + 0.016f), m, kNeedle);
  cabin::MeshBuilder::AppendCylinder(*mesh, 0.007f, 0.003f, 16, true, Mat4(1.0f),
                                     Vec4(0.1f, 0.1f, 0.1f, 1.0f));
  Unlit("NeedleMesh", needle, std::move(mesh));
  return needle;
}

struct Dial {
  cabin::SceneObject* needle = nullptr;
  GaugeArc* arc = nullptr;
  cabin::SceneObject* face = nullptr;
};

Dial BuildDial(cabin::SceneObject& cabin, const char* name, const Vec3& at, const Vec4& arcColour) {
  cabin::SceneObject& face = cabin::CreateObject(name, &cabin);
  face.transform().SetLocalPosition(at);
  face.transform().SetLocalEulerAngles(Vec3(kDialTilt, 0.0f, 0.0f));
  Dial dial;
  dial.face = &face;
  cabin::SceneObject& arcObject = cabin::CreateObject("Arc", &face);
  arcObject.transform().SetLocalPosition(Vec3(0.0f, 0.0f, -0.0005f));
  GaugeArc& arc = arcObject.AddComponent<GaugeArc>();
  arc.innerRadius = kDialRadius - 0.007f;
  arc.outerRadius = kDialRadius - 0.002f;
  arc.startAngle = kStartAngle;
  arc.sweepAngle = kSweep;
  arc.color = arcColour;
  dial.arc = &arc;
  dial.needle = &BuildNeedle(face);
  return dial;
}

void BuildRadioScreen(cabin::SceneObject& cabin, HudnRadio& radio) {
  cabin::SceneObject& screen = cabin::CreateObject("RadioScreen", &cabin);
  screen.transform().SetLocalPosition(kRadioScreen);
  screen.transform().SetLocalEulerAngles(Vec3(kDialTilt + 6.0f, 12.0f, 0.0f));  // turned towards the driver
  Unlit("Glass", screen, cabin::MeshBuilder::Box(Vec3(0.25f, 0.085f, 0.004f), kScreen))
      .transform()
      .SetLocalPosition(Vec3(0.0f, 0.0f, 0.003f));
  radio.RadioOnOffText =
      &Label("Station", screen, Vec3(-0.115f, 0.024f, -0.001f), 0.017f, cabin::TextAnchor::MiddleLeft,
             Vec4(0.5f, 0.5f, 0.5f, 1.0f), GameTexts::Get(HudnRadio::kOffText));
  radio.SongName = &Label("Song", screen, Vec3(-0.115f, -0.002f, -0.001f), 0.0135f,
                          cabin::TextAnchor::MiddleLeft, kScreenText);
  radio.RadioSpendedMB = &Label("Data", screen, Vec3(-0.115f, -0.028f, -0.001f), 0.011f,
                                cabin::TextAnchor::MiddleLeft, Vec4(0.6f, 0.65f, 0.7f, 1.0f));
  // Long station names and song titles scroll inside the glass instead of running off its edge.
  for (cabin::TextMesh* label : {radio.RadioOnOffText.Get(), radio.SongName.Get()})
    label->gameObject().AddComponent<ScrollingDisplay>().width = kRadioScreenText;
}

}  // namespace

HudnRadio& BuildDashboard(cabin::SceneObject& car, const DashboardParts& parts) {
  cabin::SceneObject& into = parts.cabin ? *parts.cabin : car;
  HudnRadio& radio = car.AddComponent<HudnRadio>();

  const Dial rev = BuildDial(into, "RevCounter", kRevDial, kRevArc);
  BuildScale(*rev.face, parts.redline, 1000.0f, 500.0f, parts.redline - 1000.0f, 1000.0f);
  Label("Unit", *rev.face, Vec3(0.0f, -0.036f, -0.001f), 0.008f, cabin::TextAnchor::MiddleCenter, kScale,
        "x1000 rpm");
  const Dial speed = BuildDial(into, "Speedometer", kSpeedDial, kSpeedArc);
  BuildScale(*speed.face, parts.topSpeed, 20.0f, 10.0f, parts.topSpeed + 1.0f, 1.0f);
  cabin::TextMesh& digits = Label("SpeedDigits", *speed.face, Vec3(0.0f, -0.03f, -0.002f), 0.02f,
                                  cabin::TextAnchor::MiddleCenter, Vec4(1.0f), "0");
  // Every character a speed can show, the minus of a car rolling back after a crash included, is drawn
  // into the glyph atlas now: the first reading that needs one mid-drive then adds nothing to the heap.
  std::string everyCharacter = "-0123456789";
  digits.text.swap(everyCharacter);
  digits.Refresh();
  digits.text.swap(everyCharacter);
  radio.SpeedText = &digits;
  Label("Unit", *speed.face, Vec3(0.0f, -0.048f, -0.001f), 0.008f, cabin::TextAnchor::MiddleCenter, kScale,
        "km/h");

  radio.RPMMeter = rev.needle;
  radio.RPMFill = rev.arc;
  radio.SpeedoMeter = speed.needle;
  radio.SpeedFill = speed.arc;
  radio.MaxRPMAngle = kSweep;
  radio.MaxSpeedAngle = kSweep;
  radio.MaxSteerAngle = parts.wheelLock;
  radio.Steering = parts.wheel;
  BuildRadioScreen(into, radio);

  cabin::SceneObject& hissObject = cabin::CreateObject("RadioStatic", &car);
  cabin::AudioSource& hiss = hissObject.AddComponent<cabin::AudioSource>();
  hiss.clip = SoundBank::Get(Sound::Static);
  hiss.loop = true;
  hiss.volume = 0.0f;
  radio.radioParaSound = &hiss;
  return radio;
}
