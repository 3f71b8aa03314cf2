/*
 * Builds the side panel, the seat controls and the cruise indicator on the HUD canvas and connects
 * them to the HUD controller in both directions. Clicks, slider moves and seat-arrow presses call
 * the controller's methods, while the controller receives references to the icons, groups, gauge
 * and size changers. The button rows and the seat controls are built in full but left inactive, so
 * at first just the toggle cell shows. The canvas needs its DesktopControls before the build, or
 * the seat keys are not connected.
 */
#include "scenes/drive/SidePanelBuilder.h"

#include <memory>
#include <utility>

#include "cabin/Scene.h"
#include "cabin/ui/Button.h"
#include "cabin/ui/EventTrigger.h"
#include "cabin/ui/Image.h"
#include "cabin/ui/RawImage.h"
#include "cabin/ui/RectTransform.h"
#include "cabin/ui/Slider.h"
#include "cabin/ui/Text.h"
#include "cockpit/HeightChanger.h"
#include "cockpit/HudButtonRotator.h"
#include "cockpit/RadioButtonSlider.h"
#include "cockpit/RadioHudControls.h"
#include "cockpit/WidthChanger.h"
#include "road/SceneContract.h"
#include "scenes/PictureBank.h"
#include "scenes/ui/UiKit.h"
#include "vehicle/DesktopControls.h"

using cabin::Vec2;
using cabin::Vec4;

namespace {

// Canvas units. The closed panel is the toggle cell; the rows below it show when it opens.
constexpr float kCell = 67.0f;  // the closed panel's height: one row of buttons
const Vec2 kClosed{104.0f, kCell};
const Vec2 kPanelAt{UiStyle::kEdge, -150.0f};  // under the distance counter
const Vec2 kTopLeft{0.0f, 1.0f};
constexpr float kRowIcon = 56.0f;
constexpr float kBigIcon = 84.0f;
const Vec4 kBackground{0.02f, 0.03f, 0.06f, 0.62f};
const Vec4 kGaugeTrack{1.0f, 1.0f, 1.0f, 0.15f};

// Places a child by its parent's top-left corner, so it keeps its place while the background grows
// to the right and down. Positions below the top edge have a negative y.
ui::Place TopLeft(Vec2 at, Vec2 size) { return ui::Corner(kTopLeft, at, size); }

// A button cell: a clear, clickable rectangle with the icon centred in it, tinted white to start.
cabin::RawImage& IconCell(const char* name, cabin::SceneObject& parent, Vec2 at, Vec2 cell, float icon,
                          std::shared_ptr<cabin::Texture> picture, std::function<void()> operation) {
  // The cell is the click target and may be larger than its icon: the cruise cell is 130 x 100
  // round an icon of 84. The icon's image is returned so that the caller can hand it to the
  // controller; the station buttons have no need of it and drop it.
  cabin::SceneObject& o = ui::Element(name, parent, TopLeft(at, cell));
  ui::Backdrop(o, Vec4(0.0f), true);
  o.AddComponent<cabin::Button>().onClick.AddListener(std::move(operation));
  cabin::SceneObject& face = ui::Element("Icon", o, ui::Centred({icon, icon}));
  auto& image = face.AddComponent<cabin::RawImage>();
  image.texture = std::move(picture);
  image.color = UiStyle::kIconOff;
  // The icon lies over the cell, so it must not take the pointer from the button beneath.
  image.raycastTarget = false;
  return image;
}

// Given the x and width of the cell above it, the text stands centred under that cell's icon.
void Caption(cabin::SceneObject& parent, const char* text, Vec2 at, float width) {
  cabin::SceneObject& o = ui::Element("Caption", parent, TopLeft(at, {width, 30.0f}));
  ui::Label(o, text, 22.0f, cabin::TextAnchor::MiddleCenter, UiStyle::kSoftText);
}

// Lays the row out from the left: the toggle takes 0 to 104, the radio cell 104 to 171 and, after
// a gap of 16, the two station cells 187 to 321. All of it fits the open width of 341.
void TopRow(cabin::SceneObject& background, RadioHudControls& hud) {
  // The toggle: the whole first cell takes the click, the arrow turns inside it.
  cabin::SceneObject& toggle = ui::Element("PanelToggle", background, TopLeft({0, 0}, kClosed));
  ui::Backdrop(toggle, Vec4(0.0f), true);
  toggle.AddComponent<cabin::Button>().onClick.AddListener(ui::Operation(hud, &RadioHudControls::Toggle));
  cabin::SceneObject& arrow = ui::Element("Arrow", toggle, ui::Centred({kRowIcon, kRowIcon}));
  ui::Icon(arrow, PictureBank::Get(Picture::ToggleArrow));
  auto& rotator = arrow.AddComponent<HudButtonRotator>();
  // The arrow rests until something enables its rotator.
  rotator.SetEnabled(false);
  hud.ToggleButton = rotator;

  cabin::SceneObject& items = cabin::CreateObject("ToggleItems", &background);
  hud.RadioIcon =
      IconCell("RadioIcon", items, {kClosed.x, 0}, {kCell, kCell}, kRowIcon, PictureBank::Get(Picture::Radio),
               ui::Operation(hud, &RadioHudControls::RadioToggle));
  cabin::SceneObject& stations =
      ui::Element("SlidingButtons", items, TopLeft({kClosed.x + kCell + 16.0f, 0}, {2 * kCell, kCell}));
  IconCell("Previous", stations, {0, 0}, {kCell, kCell}, 48.0f, PictureBank::Get(Picture::PreviousStation),
           ui::Operation(hud, &RadioHudControls::NextStation, -1));
  IconCell("Next", stations, {kCell, 0}, {kCell, kCell}, 48.0f, PictureBank::Get(Picture::NextStation),
           ui::Operation(hud, &RadioHudControls::NextStation, 1));
  // Nothing here slides the station buttons; the slider is there for layouts that do.
  stations.AddComponent<RadioButtonSlider>().SetEnabled(false);
  // The station buttons have their own switch inside the group's: they show only when both
  // stations and items are active, so the row can open without them.
  stations.SetActive(false);
  hud.SlidingButtons = cabin::RectTransform::Of(stations);
  items.SetActive(false);
  hud.ToggleItems = items;
}

// Stacks the rows downwards from rowTop, which is -67 - 6 = -73. The cells end at -173, the
// captions run from -171 to -201, the volume row from -214 to -254 and the gauge from -266 to
// -274, inside the open height of 281. A change to one height means moving the rows below it.
void LowerRows(cabin::SceneObject& background, RadioHudControls& hud) {
  cabin::SceneObject& sleepers = cabin::CreateObject("ToggleSleepers", &background);
  const float rowTop = -kCell - 6.0f;
  hud.CruiseMenuIcon =
      IconCell("Cruise", sleepers, {24.0f, rowTop}, {130.0f, 100.0f}, kBigIcon,
               PictureBank::Get(Picture::Cruise), ui::Operation(hud, &RadioHudControls::CruiseControl));
  Caption(sleepers, "CRUISE", {24.0f, rowTop - 98.0f}, 130.0f);
  hud.seatImage =
      IconCell("Seat", sleepers, {187.0f, rowTop}, {130.0f, 100.0f}, kBigIcon,
               PictureBank::Get(Picture::Seat), ui::Operation(hud, &RadioHudControls::SeatModeToggle));
  Caption(sleepers, "SEAT", {187.0f, rowTop - 98.0f}, 130.0f);

  // The callback drops the slider's new value and just tells the controller that it changed. It
  // holds a Ref and tests it at each call, so it does nothing once the Ref yields null.
  const ui::SliderRowParts volume =
      ui::SliderRow("Volume", sleepers, TopLeft({18.0f, -214.0f}, {305.0f, 40.0f}), "VOL", 0.0f, 1.0f, 0.6f,
                    [ref = cabin::Ref<RadioHudControls>(hud)](float) {
                      if (RadioHudControls* h = ref.Get()) h->VolumeChanger();
                    });
  volume.caption->fontSize = 22.0f;
  hud.VolSlider = &volume.slider->gameObject();

  // The auto-hide gauge along the bottom edge: full when the panel opens, empty when it folds.
  cabin::SceneObject& track = ui::Element("TimerTrack", sleepers, TopLeft({10.0f, -266.0f}, {321.0f, 8.0f}));
  ui::Backdrop(track, kGaugeTrack, false);
  cabin::SceneObject& gauge = ui::Filling("HudTimerUI", track);
  cabin::Image& fill = ui::Backdrop(gauge, UiStyle::kFill, false);
  // A filled image shows the part of its width given by fillAmount, counted from the left: 0.5
  // would show about 160 of the 321 units.
  fill.type = cabin::Image::Type::Filled;
  fill.fillMethod = cabin::Image::FillMethod::Horizontal;
  fill.fillOrigin = cabin::Image::Left;
  fill.fillAmount = 0.0f;
  hud.HudTimerUI = fill;
  sleepers.SetActive(false);
  hud.ToggleSleepers = sleepers;
}

// Press and release of a seat arrow, as a finger holds it.
void SeatArrow(const char* name, cabin::SceneObject& panel, Vec2 at, float angle, int direction,
               RadioHudControls& hud) {
  cabin::SceneObject& o = ui::Element(name, panel, ui::Centred({110.0f, 110.0f}, at));
  ui::Icon(o, PictureBank::Get(Picture::SeatArrow), UiStyle::kIconOff, true);
  // The one picture points up, so the angle turns it: -90 makes it point right, 180 down.
  o.transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
  cabin::EventTrigger& trigger = cabin::EventTrigger::Of(o);
  const cabin::Ref<RadioHudControls> target(hud);
  // The sign of direction gives the way along an axis and its size picks the axis: 2 and -2 are up
  // and down, 1 and -1 forward and back. The release carries no direction, so a single ReleaseSeat
  // serves all four arrows.
  trigger.onPointerDown.AddListener([target, direction](const cabin::PointerEventData&) {
    if (RadioHudControls* h = target.Get()) h->MoveSeat(direction);
  });
  trigger.onPointerUp.AddListener([target](const cabin::PointerEventData&) {
    if (RadioHudControls* h = target.Get()) h->ReleaseSeat();
  });
}

// The seat icon and the arrows are each 110 across, so with centres 125 apart the upper and lower
// arrows clear the seat by 15, and at 140 the side arrows clear it by 30.
cabin::SceneObject& SeatControls(cabin::SceneObject& canvas, RadioHudControls& hud) {
  cabin::SceneObject& panel = ui::Panel(
      "SeatHud", canvas, {{0.0f, 0.5f}, {0.0f, 0.5f}, {420.0f, 40.0f}, {440.0f, 520.0f}}, kBackground);
  cabin::SceneObject& title =
      ui::Element("Title", panel, ui::Corner({0.5f, 1.0f}, {0.0f, -18.0f}, {400.0f, 50.0f}));
  ui::Label(title, "SEAT", UiStyle::kButtonSize, cabin::TextAnchor::MiddleCenter);
  cabin::SceneObject& seat = ui::Element("Seat", panel, ui::Centred({110.0f, 110.0f}, {0.0f, 0.0f}));
  ui::Icon(seat, PictureBank::Get(Picture::Seat), UiStyle::kIconOn);
  // The seat faces right: up raises it, down lowers it, right moves it forward, left back.
  SeatArrow("Up", panel, {0.0f, 125.0f}, 0.0f, 2, hud);
  SeatArrow("Down", panel, {0.0f, -125.0f}, 180.0f, -2, hud);
  SeatArrow("Forward", panel, {140.0f, 0.0f}, -90.0f, 1, hud);
  SeatArrow("Back", panel, {-140.0f, 0.0f}, 90.0f, -1, hud);
  cabin::SceneObject& hint =
      ui::Element("Hint", panel, ui::Corner({0.5f, 0.0f}, {0.0f, 14.0f}, {420.0f, 40.0f}));
  ui::Label(hint, "arrow keys move it  -  V: done", UiStyle::kCaptionSize - 4.0f,
            cabin::TextAnchor::MiddleCenter, UiStyle::kHint);
  // Hidden only after its children are in place. The same panel goes to the controller and,
  // through the return value, to the desktop controls.
  panel.SetActive(false);
  hud.SeatHud = panel;
  return panel;
}

// The object itself stays active and just its image is switched off, so enabling the image is
// enough to show it. Unlike the seat panel it is not stored in the controller here; callers get it
// through SidePanel.
cabin::SceneObject& CruiseIndicator(cabin::SceneObject& canvas) {
  cabin::SceneObject& o = ui::Element(ObjectName::CarCruiseObject, canvas,
                                      ui::Corner({0.0f, 1.0f}, {420.0f, -30.0f}, {96.0f, 96.0f}));
  auto& image = o.AddComponent<cabin::RawImage>();
  image.texture = PictureBank::Get(Picture::Cruise);
  image.color = UiStyle::kIconOn;
  image.raycastTarget = false;
  image.SetEnabled(false);  // cruise control starts off
  return o;
}

}  // namespace

SidePanel BuildSidePanel(cabin::SceneObject& canvas, RadioHudControls& hud) {
  SidePanel panel;
  cabin::SceneObject& background = ui::Element("SidePanel", canvas, ui::Corner(kTopLeft, kPanelAt, kClosed));
  ui::Backdrop(background, kBackground, true);
  // Both size changers start disabled, so the background keeps its closed size until one of them
  // is enabled.
  auto& height = background.AddComponent<HeightChanger>();
  height.SetEnabled(false);
  auto& width = background.AddComponent<WidthChanger>();
  width.SetEnabled(false);
  hud.BackGroundHeight = height;
  hud.BackGroundWidth = width;
  TopRow(background, hud);
  LowerRows(background, hud);
  panel.background = &background;
  panel.seatControls = &SeatControls(canvas, hud);
  panel.cruiseIndicator = &CruiseIndicator(canvas);
  // The seat arrows' keys work while the seat controls are shown.
  if (DesktopControls* keys = canvas.GetComponent<DesktopControls>()) keys->SeatControls = panel.seatControls;
  return panel;
}
