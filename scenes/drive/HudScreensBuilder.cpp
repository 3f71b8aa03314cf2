#include "scenes/drive/HudScreensBuilder.h"

#include <memory>
#include <string>

#include "cabin/Scene.h"
#include "cabin/audio/AudioSource.h"
#include "cabin/ui/Button.h"
#include "cabin/ui/Image.h"
#include "cabin/ui/RawImage.h"
#include "cabin/ui/Text.h"
#include "cockpit/RadioHudControls.h"
#include "road/SceneContract.h"
#include "scenes/PictureBank.h"
#include "scenes/drive/HudSounds.h"
#include "scenes/ui/UiKit.h"

using cabin::Vec2;
using cabin::Vec4;

namespace {

// Canvas units (1920 x 1080 reference, matched half way between width and height). The menus are
// sized so that their smallest text still reads on a phone held at arm's length.
const Vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};
const Vec4 kMenuPanel{0.07f, 0.09f, 0.13f, 0.95f};
const Vec4 kPauseEdge{0.95f, 0.72f, 0.2f, 1.0f};
const Vec4 kCrashEdge{0.9f, 0.2f, 0.16f, 1.0f};
const Vec4 kCaption{0.66f, 0.72f, 0.82f, 1.0f};
const Vec4 kGoButton{0.13f, 0.55f, 0.27f, 1.0f};
const Vec4 kDiamondBlue{0.45f, 0.85f, 1.0f, 1.0f};
constexpr float kMenuTitleSize = 72.0f;
constexpr float kMenuCaptionSize = 34.0f;
constexpr float kMenuFigureSize = 56.0f;
constexpr float kMenuButtonSize = 46.0f;
constexpr float kButtonHeight = 130.0f;
constexpr size_t kFigureChars = 128;  // room for a city name and its distance

// A screen of its own: the dimmed drive behind (it takes the pointer, so nothing under the menu
// reacts) and a centred panel with a coloured edge along its top and its title in that colour.
cabin::SceneObject& Screen(std::string_view name, cabin::SceneObject& canvas, std::string_view title,
                           Vec2 size, const Vec4& edge, cabin::SceneObject*& panelOut) {
  cabin::SceneObject& screen = ui::Filling(name, canvas);
  ui::Backdrop(screen, kDim, true);
  cabin::SceneObject& panel = ui::Panel("Panel", screen, ui::Centred(size), kMenuPanel);
  cabin::SceneObject& bar = ui::Element("Edge", panel, ui::Corner({0.5f, 1.0f}, {0, 0}, {size.x, 12}));
  ui::Backdrop(bar, edge, false);
  cabin::SceneObject& heading =
      ui::Element("Title", panel, ui::Corner({0.5f, 1.0f}, {0, -34}, {size.x - 80, 90}));
  ui::Label(heading, title, kMenuTitleSize, cabin::TextAnchor::MiddleCenter, edge);
  panelOut = &panel;
  screen.SetActive(false);
  return screen;
}

// A figure under its caption, left-aligned; at is the box's top-left corner from the panel's top
// centre.
cabin::Text& Figure(cabin::SceneObject& panel, std::string_view name, std::string_view caption, Vec2 at,
                    float width) {
  cabin::SceneObject& box = ui::Element(name, panel, {{0.5f, 1.0f}, {0.0f, 1.0f}, at, {width, 120}});
  cabin::SceneObject& top = ui::Element("Caption", box, ui::Corner({0.0f, 1.0f}, {0, 0}, {width, 44}));
  ui::Label(top, caption, kMenuCaptionSize, cabin::TextAnchor::MiddleLeft, kCaption);
  cabin::SceneObject& value = ui::Element("Value", box, ui::Corner({0.0f, 1.0f}, {0, -46}, {width, 70}));
  cabin::Text& text = ui::Label(value, "0", kMenuFigureSize, cabin::TextAnchor::MiddleLeft);
  text.text.reserve(kFigureChars);  // a crash or a pause rewrites it without allocating
  return text;
}

// A large button along the panel's bottom edge; at is its bottom centre from the panel's bottom
// centre.
void BottomButton(cabin::SceneObject& panel, std::string_view name, std::string_view caption, Vec2 at,
                  float width, const Vec4& colour, std::function<void()> operation) {
  ui::ButtonParts b = ui::LabelledButton(
      name, panel, {{0.5f, 0.0f}, {0.5f, 0.0f}, at, {width, kButtonHeight}}, caption, operation);
  b.image->color = colour;
  b.caption->fontSize = kMenuButtonSize;
}

void BuildPauseMenu(cabin::SceneObject& canvas, RadioHudControls& hud) {
  cabin::SceneObject* panel = nullptr;
  cabin::SceneObject& menu = Screen("PauseMenu", canvas, "暂停", {1120, 760}, kPauseEdge, panel);
  constexpr float kLeft = -480.0f, kRight = 60.0f, kColumn = 440.0f;
  hud.PlayerPoint = Figure(*panel, "PlayerPoint", "预算", {kLeft, -150}, kColumn);
  hud.playerDias = Figure(*panel, "playerDias", "钻石", {kRight, -150}, kColumn);
  hud.drivenkm = Figure(*panel, "drivenkm", "本次行驶 (km)", {kLeft, -290}, kColumn);
  hud.earnedPoints = Figure(*panel, "earnedPoints", "本次得分", {kRight, -290}, kColumn);
  hud.nextcitykm = Figure(*panel, "nextcitykm", "下一座城市", {kLeft, -430}, 2.0f * kColumn + 100.0f);
  BottomButton(*panel, "Resume", "继续驾驶", {-300, 50}, 440, kGoButton,
               ui::Operation(hud, &RadioHudControls::pauseToggle));
  BottomButton(*panel, "Restart", "重新开始", {130, 50}, 320, UiStyle::kButton,
               ui::Operation(hud, &RadioHudControls::Restart));
  BottomButton(*panel, "Menu", "车库", {420, 50}, 200, UiStyle::kButton,
               ui::Operation(hud, &RadioHudControls::returntomenu));
  hud.PauseMenu = menu;
}

// The continue offer: a round button carrying its label and, under the label, the diamond it costs,
// inside the ring that runs down the five seconds (over a faint track of the full ring).
void BuildContinueOffer(cabin::SceneObject& panel, RadioHudControls& hud) {
  cabin::SceneObject& offer =
      ui::Element("ContinueOffer", panel, {{1.0f, 0.5f}, {1.0f, 0.5f}, {-70, -20}, {340, 340}});
  ui::Icon(ui::Filling("Track", offer), PictureBank::Get(Picture::Ring), UiStyle::kTrack);
  cabin::Image& ring =
      ui::Icon(ui::Filling("CountImg", offer), PictureBank::Get(Picture::Ring), kDiamondBlue);
  ring.type = cabin::Image::Type::Filled;
  ring.fillMethod = cabin::Image::FillMethod::Radial360;
  ring.fillOrigin = cabin::Image::RadialTop;
  ring.fillClockwise = true;

  cabin::SceneObject& round = ui::Element("CountinueBut", offer, ui::Centred({250, 250}));
  ui::Icon(round, PictureBank::Get(Picture::Disc), kGoButton, true);
  cabin::Button& button = round.AddComponent<cabin::Button>();
  button.onClick.AddListener(ui::Operation(hud, &RadioHudControls::ContinueWithDia));
  cabin::SceneObject& label = ui::Element("Text", round, ui::Centred({240, 64}, {0, 40}));
  ui::Label(label, "继续", kMenuButtonSize, cabin::TextAnchor::MiddleCenter);
  cabin::SceneObject& icon = ui::Element("Diamond", label, ui::Centred({72, 72}, {-22, -80}));
  cabin::RawImage& gem = icon.AddComponent<cabin::RawImage>();
  gem.texture = PictureBank::Get(Picture::Diamond);
  gem.raycastTarget = false;
  cabin::SceneObject& price = ui::Element("Price", label, {{0.5f, 0.5f}, {0.0f, 0.5f}, {22, -80}, {80, 72}});
  ui::Label(price, "1", 54);
  hud.CountImg = ring;
  hud.CountinueBut = button;
}

void BuildCrashScreen(cabin::SceneObject& canvas, RadioHudControls& hud) {
  cabin::SceneObject* panel = nullptr;
  cabin::SceneObject& screen = Screen("CrashScreen", canvas, "撞车了！", {1280, 780}, kCrashEdge, panel);
  constexpr float kLeft = -570.0f, kColumn = 380.0f;
  hud.crashTexts.clear();
  hud.crashTexts.push_back(Figure(*panel, "Dias", "钻石", {kLeft, -150}, kColumn));
  hud.crashTexts.push_back(Figure(*panel, "NextCity", "下一座城市", {kLeft, -290}, 2.0f * kColumn));
  hud.crashTexts.push_back(Figure(*panel, "Km", "本次行驶 (km)", {kLeft, -430}, kColumn));
  hud.crashTexts.push_back(Figure(*panel, "Points", "本次得分", {kLeft + kColumn, -430}, kColumn));
  BuildContinueOffer(*panel, hud);
  BottomButton(*panel, "Restart", "重新开始", {-250, 50}, 480, UiStyle::kButton,
               ui::Operation(hud, &RadioHudControls::Restart));
  BottomButton(*panel, "Menu", "车库", {250, 50}, 480, UiStyle::kButton,
               ui::Operation(hud, &RadioHudControls::returntomenu));
  hud.CrashScreen = screen;
}

void BuildCountdown(cabin::SceneObject& canvas, RadioHudControls& hud) {
  cabin::SceneObject& count = ui::Element("CountImage", canvas, ui::Centred({300, 300}, {0, 40}));
  ui::Icon(count, PictureBank::Get(Picture::Disc), Vec4(0.05f, 0.07f, 0.1f, 0.75f));
  hud.ctText = ui::NumberLabel(ui::Filling("ctText", count), 170, cabin::TextAnchor::MiddleCenter);
  count.SetActive(false);
  hud.CountImage = count;

  cabin::SceneObject& tick = cabin::CreateObject("CountdownTick", &canvas);
  auto& source = tick.AddComponent<cabin::AudioSource>();
  source.clip = MakeCountdownTick();
  source.playsThroughPause = true;
  hud.countdownTick = source;
}

void BuildDiamondNotice(cabin::SceneObject& canvas, RadioHudControls& hud) {
  cabin::SceneObject& notice =
      ui::Element("DiamondUI", canvas, ui::Corner({0.5f, 1.0f}, {0, -150}, {120, 120}));
  cabin::RawImage& gem = notice.AddComponent<cabin::RawImage>();
  gem.texture = PictureBank::Get(Picture::Diamond);
  gem.color = kDiamondBlue;
  gem.raycastTarget = false;
  notice.SetActive(false);
  hud.DiamondUI = notice;
}

// The pause button beside the distance counter: two bars on a dark plate.
void BuildPauseButton(cabin::SceneObject& canvas, RadioHudControls& hud) {
  cabin::SceneObject& button =
      ui::Element("PauseButton", canvas, ui::Corner({0.0f, 1.0f}, {310, -30}, {96, 96}));
  ui::Backdrop(button, UiStyle::kPlate, true);
  button.AddComponent<cabin::Button>().onClick.AddListener(
      ui::Operation(hud, &RadioHudControls::pauseToggle));
  for (float x : {-15.0f, 15.0f})
    ui::Backdrop(ui::Element("Bar", button, ui::Centred({16, 50}, {x, 0})), UiStyle::kText, false);
}

}  // namespace

void BuildHudScreens(cabin::SceneObject& canvas, RadioHudControls& hud) {
  BuildPauseButton(canvas, hud);
  BuildDiamondNotice(canvas, hud);
  BuildCountdown(canvas, hud);
  BuildPauseMenu(canvas, hud);
  BuildCrashScreen(canvas, hud);
}
