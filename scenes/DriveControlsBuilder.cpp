#include "scenes/DriveControlsBuilder.h"

#include <memory>
#include <string>
#include <string_view>

#include "cabin/Scene.h"
#include "cabin/render/Texture.h"
#include "cabin/ui/EventTrigger.h"
#include "cabin/ui/Image.h"
#include "cabin/ui/RectTransform.h"
#include "cabin/ui/Text.h"
#include "scenes/PictureBank.h"
#include "scenes/ui/UiKit.h"
#include "tools/Autopilot.h"
#include "vehicle/ButtonPress.h"
#include "vehicle/ButtonRelease.h"
#include "vehicle/DesktopControls.h"
#include "vehicle/MobileInputs.h"
#include "vehicle/SteeringWheel.h"

using cabin::Vec2;
using cabin::Vec4;

namespace {

// Canvas units of the drive HUD (1920 x 1080 reference). The controls hug the bottom corners where
// the thumbs rest.
const Vec2 kBottomLeft{0.0f, 0.0f};
const Vec2 kBottomRight{1.0f, 0.0f};
const Vec2 kPedalPivot{0.5f, 0.0f};  // pedals tip forward about their lower edge
const Vec2 kGasAt{-150.0f, 50.0f};
const Vec2 kGasSize{150.0f, 250.0f};
const Vec2 kBrakeSize{200.0f, 200.0f};
const Vec2 kBrakeRightAt{-370.0f, 50.0f};
const Vec2 kBrakeLeftAt{170.0f, 50.0f};
const Vec2 kArrowSize{190.0f, 190.0f};
const Vec2 kLeftArrowAt{60.0f, 60.0f};
const Vec2 kRightArrowAt{290.0f, 60.0f};
const Vec2 kWheelAt{280.0f, 270.0f};
const Vec2 kWheelSize{420.0f, 420.0f};

constexpr const char* kHelpText =
    "Controls\n"
    "Up / W: gas        Down / S: brake\n"
    "Left / A, Right / D: steer, in every steering mode\n"
    "F: flash the headlights        R: radio\n"
    "C: cruise control (holds the speed; the brake lets go)\n"
    "Tab: side panel        V: seat mode (arrows move the seat)\n"
    "Esc / P: pause        F1: show or hide this list\n"
    "Gamepad: triggers gas and brake, d-pad steers, X flashes, Start pauses";
// Below the list: the steering mode in use (written when the list is shown) and how to change it.
constexpr const char* kModeChange = "Change the steering mode under Options in the garage or the pause menu";

// The controls' pictures take the pointer themselves.
cabin::Image& Icon(cabin::SceneObject& o, std::shared_ptr<cabin::Texture> picture) {
  return ui::Icon(o, std::move(picture), UiStyle::kIconOff, true);
}

using Operation = void (MobileInputs::*)();

// Press and release of a held control go to the touch controls. A second finger on a control that
// is already held is no new press, and lifting one of two fingers does not let go of it.
void Bind(cabin::SceneObject& control, MobileInputs& inputs, Operation pressed, Operation released) {
  cabin::EventTrigger& trigger = cabin::EventTrigger::Of(control);
  const cabin::Ref<MobileInputs> target(inputs);
  const auto holders = std::make_shared<int>(0);
  trigger.onPointerDown.AddListener([target, pressed, holders](const cabin::PointerEventData&) {
    if (++*holders != 1) return;
    if (MobileInputs* in = target.Get()) (in->*pressed)();
  });
  trigger.onPointerUp.AddListener([target, released, holders](const cabin::PointerEventData&) {
    if (*holders == 0 || --*holders != 0) return;
    if (MobileInputs* in = target.Get()) (in->*released)();
  });
}

cabin::SceneObject& Pedal(const char* name, cabin::SceneObject& canvas, Vec2 anchor, Vec2 at, Vec2 size,
                          bool gas) {
  cabin::SceneObject& pedal = ui::Element(name, canvas, {anchor, kPedalPivot, at, size});
  Icon(pedal, PictureBank::Get(gas ? Picture::GasPedal : Picture::BrakePedal));
  pedal.AddComponent<ButtonPress>().SetEnabled(false);
  pedal.AddComponent<ButtonRelease>().SetEnabled(false);
  return pedal;
}

void BuildHelp(cabin::SceneObject& canvas, DesktopControls& keys) {
  cabin::SceneObject& hint =
      ui::Element("ControlsHint", canvas, ui::Corner({0.5f, 0.0f}, {0.0f, 16.0f}, {420, 44}));
  ui::Label(hint, "F1  controls", UiStyle::kCaptionSize, cabin::TextAnchor::MiddleCenter, UiStyle::kHint);

  cabin::SceneObject& panel = ui::Element("ControlsHelp", canvas, ui::Centred({1500, 720}, {0.0f, 20.0f}));
  ui::Backdrop(panel, UiStyle::kPanel, false);
  cabin::SceneObject& body = ui::Filling("Text", panel, Vec4(50.0f, 180.0f, 50.0f, UiStyle::kPadding));
  cabin::Text& text = ui::Label(body, kHelpText, UiStyle::kBodySize, cabin::TextAnchor::UpperLeft);
  text.wrap = true;
  text.lineSpacing = 1.15f;

  cabin::SceneObject& mode =
      ui::Element("SteeringMode", panel, ui::Corner({0.5f, 0.0f}, {0.0f, 80.0f}, {1400, 90}));
  cabin::Text& modeText = ui::Label(mode, DesktopControls::ModeHelp(0), UiStyle::kBodySize - 3.0f,
                                    cabin::TextAnchor::UpperLeft, {0.6f, 1.0f, 0.6f, 1.0f});
  modeText.wrap = true;
  keys.ModeLine = modeText;
  cabin::SceneObject& change =
      ui::Element("ChangeMode", panel, ui::Corner({0.5f, 0.0f}, {0.0f, 30.0f}, {1400, 44}));
  ui::Label(change, kModeChange, UiStyle::kCaptionSize, cabin::TextAnchor::UpperLeft, UiStyle::kSoftText);
  panel.SetActive(false);
  keys.HelpPanel = panel;
}

}  // namespace

DriveControls BuildDriveControls(cabin::SceneObject& canvas) {
  // The keys feed the tilt before the touch controls read it in the same frame, so they come first.
  DesktopControls& keys = canvas.AddComponent<DesktopControls>();
  MobileInputs& inputs = canvas.AddComponent<MobileInputs>();
  keys.inputs = inputs;
#ifdef __ANDROID__
  keys.feedTilt = false;  // the phone's accelerometer tilts
#endif

  cabin::SceneObject& gas = Pedal("GasPedal", canvas, kBottomRight, kGasAt, kGasSize, true);
  Bind(gas, inputs, &MobileInputs::GasPressed, &MobileInputs::GasReleased);
  inputs.GasPedal = gas;

  inputs.brakeLeftPos =
      ui::Element("brakeLeftPos", canvas, {kBottomLeft, kPedalPivot, kBrakeLeftAt, kBrakeSize});
  inputs.brakeRightPos =
      ui::Element("brakeRightPos", canvas, {kBottomRight, kPedalPivot, kBrakeRightAt, kBrakeSize});
  cabin::SceneObject& brake = Pedal("BrakePedal", canvas, kBottomRight, kBrakeRightAt, kBrakeSize, false);
  Bind(brake, inputs, &MobileInputs::BrakePressed, &MobileInputs::BrakeReleased);
  inputs.BrakePedal = brake;

  // A group without a rectangle of its own spans the canvas, so its buttons anchor to its corners.
  cabin::SceneObject& arrows = cabin::CreateObject("Arrows", &canvas);
  cabin::SceneObject& left =
      ui::Element("LeftArrow", arrows, {kBottomLeft, kBottomLeft, kLeftArrowAt, kArrowSize});
  Icon(left, PictureBank::Get(Picture::LeftArrow));
  Bind(left, inputs, &MobileInputs::LeftPressed, &MobileInputs::LeftReleased);
  cabin::SceneObject& right =
      ui::Element("RightArrow", arrows, {kBottomLeft, kBottomLeft, kRightArrowAt, kArrowSize});
  Icon(right, PictureBank::Get(Picture::RightArrow));
  Bind(right, inputs, &MobileInputs::RightPressed, &MobileInputs::RightReleased);
  inputs.Arrows = arrows;
  inputs.LeftArrow = left;
  inputs.RightArrow = right;

  cabin::SceneObject& wheelObject =
      ui::Element("SteeringWheel", canvas, {kBottomLeft, Vec2(0.5f), kWheelAt, kWheelSize});
  cabin::Image& wheelImage = Icon(wheelObject, PictureBank::Get(Picture::Wheel));
  SteeringWheel& wheel = wheelObject.AddComponent<SteeringWheel>();
  wheel.UI_Element = wheelImage;
  inputs.mywheel = wheel;

  BuildHelp(canvas, keys);
  if (AutopilotEnabled()) AddAutopilotDriver(canvas);
  return {&inputs, &keys};
}
