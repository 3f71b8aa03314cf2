/*
 * Creates the garage's on-screen controls and ties them to MenuEngine in both directions. Most
 * buttons call its methods through ui::Operation, while labels, pictures and fades are written
 * into its fields, so the garage can update them later. MenuButtons starts the GarageHud that
 * BuildGarageHud goes on filling. Positions are fixed offsets from the screen's edges or centre,
 * so neighbouring controls have to be moved together.
 */
#include "scenes/menu/GarageHudBuilder.h"

#include "cabin/Scene.h"
#include "cabin/ui/Button.h"
#include "cabin/ui/Image.h"
#include "cabin/ui/RawImage.h"
#include "cabin/ui/RectTransform.h"
#include "cabin/ui/Text.h"
#include "menu/MenuBar.h"
#include "menu/MenuEngine.h"
#include "menu/PickColor.h"
#include "menu/Targetter.h"
#include "road/SceneContract.h"
#include "scenes/menu/GarageTextures.h"
#include "scenes/ui/UiKit.h"
#include "scoring/playservicemenu.h"

using cabin::Vec2;
using cabin::Vec4;
using ui::Place;

namespace {

const Vec4 kCoinText{1.0f, 0.86f, 0.4f, 1.0f};
const Vec4 kDiamondText{0.6f, 0.92f, 1.0f, 1.0f};
const Vec4 kBarTrack{1.0f, 1.0f, 1.0f, 0.15f};
const Vec4 kBarFill{1.0f, 0.62f, 0.12f, 1.0f};
const Vec4 kPlay{0.1f, 0.62f, 0.24f, 0.95f};

// A balance: picture, figure and a "+" that asks for the rewarded video.
cabin::Button* Balance(cabin::SceneObject& canvas, const char* name, float y,
                       std::shared_ptr<cabin::Texture> picture, const Vec4& colour,
                       cabin::Ref<cabin::Text>& figure, std::function<void()> reward) {
  cabin::SceneObject& plate =
      ui::Panel(name, canvas, ui::Corner({0, 1}, {30, y}, {400, 92}), UiStyle::kPlate);
  cabin::SceneObject& icon = ui::Element("Icon", plate, {{0, 0.5f}, {0, 0.5f}, {14, 0}, {70, 70}});
  ui::Icon(icon, std::move(picture), Vec4(1.0f));
  cabin::SceneObject& value = ui::Element("Value", plate, {{0, 0.5f}, {0, 0.5f}, {100, 0}, {200, 80}});
  // Written through the reference, so the garage's own field points at this label; it reads 0
  // until a balance is set.
  figure = &ui::Label(value, "0", UiStyle::kFigureSize * 0.85f, cabin::TextAnchor::MiddleLeft, colour);
  ui::ButtonParts plus =
      ui::LabelledButton("Reward", plate, {{1, 0.5f}, {1, 0.5f}, {-10, 0}, {76, 72}}, "+", std::move(reward));
  plus.image->color = Vec4(0.1f, 0.55f, 0.2f, 0.95f);
  return plus.button;
}

// A stat bar with its caption and the figure it stands for.
MenuBar& StatBar(cabin::SceneObject& panel, const char* name, const char* caption, float y, float fullScale,
                 cabin::Ref<cabin::Text>& figure) {
  cabin::SceneObject& label = ui::Element(name, panel, {{0, 1}, {0, 1}, {28, y}, {420, 44}});
  ui::Label(label, caption, UiStyle::kCaptionSize, cabin::TextAnchor::MiddleLeft, UiStyle::kSoftText);
  figure = &ui::Label(ui::Element("Figure", label, {{1, 0.5f}, {1, 0.5f}, {0, 0}, {240, 44}}), "",
                      UiStyle::kCaptionSize, cabin::TextAnchor::MiddleRight);
  // Starts 48 below the caption's top: 44 for the caption and a gap of 4.
  cabin::SceneObject& track = ui::Element("Track", panel, {{0, 1}, {0, 1}, {28, y - 48}, {400, 22}});
  ui::Backdrop(track, kBarTrack, false);
  cabin::SceneObject& fill = ui::Filling("Fill", track);
  cabin::Image& image = ui::Backdrop(fill, kBarFill, false);
  // A filled image is cut off at fillAmount instead of being resized, so the fill can span the
  // whole track; it grows from the left and starts empty.
  image.type = cabin::Image::Type::Filled;
  image.fillMethod = cabin::Image::FillMethod::Horizontal;
  image.fillOrigin = cabin::Image::Left;
  image.fillAmount = 0.0f;
  MenuBar& bar = track.AddComponent<MenuBar>();
  // Each bar gets its own reference value, 300 for the top speed and 25 for the acceleration, as
  // the two figures are of different kinds.
  bar.RefVal = fullScale;
  bar.m = image;
  return bar;
}

// A price row: the currency's picture and the figure.
void PriceRow(cabin::SceneObject& panel, const char* name, float y, std::shared_ptr<cabin::Texture> picture,
              const Vec4& colour, cabin::Ref<cabin::Text>& figure) {
  cabin::SceneObject& row = ui::Element(name, panel, {{0, 1}, {0, 1}, {28, y}, {420, 56}});
  cabin::SceneObject& icon = ui::Element("Icon", row, {{0, 0.5f}, {0, 0.5f}, {0, 0}, {48, 48}});
  ui::Icon(icon, std::move(picture), Vec4(1.0f));
  cabin::SceneObject& value = ui::Element("Value", row, {{0, 0.5f}, {0, 0.5f}, {64, 0}, {340, 56}});
  figure = &ui::Label(value, "0", UiStyle::kBodySize * 1.2f, cabin::TextAnchor::MiddleLeft, colour);
}

void CarPanel(cabin::SceneObject& canvas, MenuEngine& g, const GarageTextures& pictures) {
  cabin::SceneObject& name = ui::Element("CarName", canvas, {{0.5f, 1}, {0.5f, 1}, {0, -150}, {1000, 100}});
  g.CarNameUI = &ui::Label(name, "", UiStyle::kTitleSize * 1.2f, cabin::TextAnchor::MiddleCenter);

  cabin::SceneObject& panel =
      ui::Panel("CarStats", canvas, {{0, 0.5f}, {0, 0.5f}, {30, 40}, {480, 390}}, UiStyle::kPlate);
  // Rows are placed by hand from the top: bars at -18 and -110, the price caption at -205, prices
  // at -250 and -315. The last ends at -371 in a panel 390 high, so another row needs a taller
  // panel.
  g.TS = &StatBar(panel, "TopSpeed", "最高速度", -18, 300.0f, g.TSFigure);
  g.Ac = &StatBar(panel, "Acceleration", "加速 0-100", -110, 25.0f, g.AcFigure);
  cabin::SceneObject& priceCaption =
      ui::Element("PriceCaption", panel, {{0, 1}, {0, 1}, {28, -205}, {420, 40}});
  ui::Label(priceCaption, "价格", UiStyle::kCaptionSize, cabin::TextAnchor::MiddleLeft, UiStyle::kSoftText);
  PriceRow(panel, "BudgetPrice", -250, pictures.coin, kCoinText, g.CarPriceUI);
  PriceRow(panel, "DiamondPrice", -315, pictures.diamond, kDiamondText, g.carDiaPriceUI);
}

void Arrows(cabin::SceneObject& canvas, MenuEngine& g, const GarageTextures& pictures) {
  // step does two jobs: it is the amount passed to ChangeCar, and its sign tells which pair of
  // garage fields the arrow fills.
  struct Side {
    const char* name;
    float x;
    std::shared_ptr<cabin::Texture> picture;
    int step;
  };
  for (const Side& s :
       {Side{"LeftArrow", -400, pictures.arrowLeft, -1}, Side{"RightArrow", 400, pictures.arrowRight, 1}}) {
    ui::ButtonParts arrow = ui::IconButton(s.name, canvas, ui::Centred({130, 170}, {s.x, -20}), s.picture,
                                           ui::Operation(g, &MenuEngine::ChangeCar, s.step));
    // The arrow shows its state by fading, so the button itself does not tint it.
    arrow.button->disabledColor = Vec4(1.0f);
    // Both colours are white and differ in alpha alone, so the picture fades between 0.95 and 0.15
    // without changing hue.
    PickColor& fade = arrow.object->AddComponent<PickColor>();
    fade.ActiveColor = Vec4(1.0f, 1.0f, 1.0f, 0.95f);
    fade.InactiveColor = Vec4(1.0f, 1.0f, 1.0f, 0.15f);
    fade.active = true;
    if (s.step < 0) {
      g.LButton = arrow.button;
      g.leftarrow = &fade;
    } else {
      g.RButton = arrow.button;
      g.rightArrow = &fade;
    }
  }
}

cabin::Button* PlayButton(cabin::SceneObject& canvas, MenuEngine& g, const GarageTextures& pictures) {
  cabin::SceneObject& face = ui::Element("PlayUnlock", canvas, {{0.5f, 0}, {0.5f, 0}, {0, 40}, {440, 150}});
  ui::Backdrop(face, kPlay, false);
  cabin::SceneObject& picture = ui::Element("Picture", face, {{0, 0.5f}, {0, 0.5f}, {30, 0}, {100, 100}});
  g.PlayUnlock = &picture.AddComponent<cabin::RawImage>();
  g.PlayUnlock->raycastTarget = false;
  // The garage gets both pictures, so it can swap them as the button changes between play and
  // unlock.
  g.playtexture = pictures.play;
  g.unlocktexture = pictures.unlock;
  cabin::SceneObject& caption = ui::Element("Caption", face, {{0, 0.5f}, {0, 0.5f}, {150, 0}, {270, 120}});
  g.raceunlocktext = &ui::Label(caption, "比赛", UiStyle::kTitleSize * 1.1f, cabin::TextAnchor::MiddleLeft);
  // The tap area over the face: a locked achievement car turns its taps off.
  cabin::SceneObject& area = ui::Filling(ObjectName::SpecialCheck, face);
  // Alpha 0 hides the area while it still takes taps. Added last, it lies over the picture and the
  // caption, and switching its taps off leaves the look of the button alone.
  ui::Backdrop(area, Vec4(1.0f, 1.0f, 1.0f, 0.0f), true);
  cabin::Button& button = area.AddComponent<cabin::Button>();
  button.onClick.AddListener(ui::Operation(g, &MenuEngine::UnlockPlay));

  // A child of the canvas, not of the button: it starts at 214, which is 24 above the button's top
  // edge at 40 + 150 = 190.
  cabin::SceneObject& band = ui::Panel("UnlockBand", canvas, {{0.5f, 0}, {0.5f, 0}, {0, 214}, {1240, 76}},
                                       Vec4(0.55f, 0.08f, 0.05f, 0.85f));
  g.UnlockMsg =
      &ui::Label(ui::Filling("UnlockMsg", band), "", UiStyle::kBodySize, cabin::TextAnchor::MiddleCenter);
  band.SetActive(false);
  // The garage gets the band as well as the label, since hiding the text alone would leave the red
  // strip on screen.
  g.UnlockBand = &band;
  return &button;
}

cabin::Button* ContinueButton(cabin::SceneObject& canvas, MenuEngine& g) {
  // Anchored at the middle of the bottom edge but hung by its right corner: its right edge is 250
  // left of the centre, 30 clear of the play button, which reaches 220.
  ui::ButtonParts go =
      ui::LabelledButton("ContinueButton", canvas, {{0.5f, 0}, {1, 0}, {-250, 55}, {330, 120}}, "继续",
                         ui::Operation(g, &MenuEngine::continueGame));
  go.image->color = Vec4(0.12f, 0.35f, 0.6f, 0.95f);
  // The caption gives up 40 units of the button's height, so that the distance line, 44 high and 6
  // above the bottom edge, has room under it.
  cabin::RectTransform::Of(go.caption->gameObject()).Stretch({0, 40, 0, 0});
  cabin::SceneObject& km = ui::Element("DrivenKm", *go.object, {{0.5f, 0}, {0.5f, 0}, {0, 6}, {320, 44}});
  g.DrivenKm = &ui::Label(km, "", UiStyle::kCaptionSize, cabin::TextAnchor::MiddleCenter, UiStyle::kSoftText);
  // The whole object, not just its Button, so that switching it off takes the caption and the
  // distance with it.
  g.ContinueButton = go.object;
  return go.button;
}

void Statistics(cabin::SceneObject& canvas, MenuEngine& g) {
  cabin::SceneObject& panel =
      ui::Panel("Statistics", canvas, {{1, 0.5f}, {1, 0.5f}, {-30, 40}, {440, 330}}, UiStyle::kPlate);
  cabin::SceneObject& title = ui::Element("Title", panel, {{0, 1}, {0, 1}, {28, -16}, {400, 56}});
  ui::Label(title, "统计", UiStyle::kBodySize * 1.2f, cabin::TextAnchor::MiddleLeft, UiStyle::kAccent);
  // label points at a field of the garage, so the loop can store each new text straight into it.
  struct Line {
    const char* name;
    const char* caption;
    cabin::Ref<cabin::Text>* label;
  };
  // Rows of 56 step by 60: the four start at -84, -144, -204 and -264, and the last ends at -320
  // in a panel 330 high.
  float y = -84;
  for (const Line& l :
       {Line{"dangerpass", "危险超车", &g.dangerpass}, Line{"pointearned", "获得积分", &g.pointearned},
        Line{"radiolisten", "收听电台", &g.radiolisten}, Line{"driven", "行驶", &g.driven}}) {
    cabin::SceneObject& o = ui::Element(l.name, panel, {{0, 1}, {0, 1}, {28, y}, {400, 56}});
    *l.label = &ui::Label(o, l.caption, UiStyle::kBodySize);
    y -= 60;
  }
}

GarageHud MenuButtons(cabin::SceneObject& canvas, MenuEngine& g, playservicemenu& services) {
  GarageHud hud;
  // out is null for a button that is not handed to the caller; otherwise it points into the local
  // hud, so it has to be filled before hud is returned.
  struct Entry {
    const char* name;
    const char* caption;
    std::function<void()> operation;
    cabin::Button** out;
  };
  const Entry entries[] = {
      {"ShopButton", "商店", ui::Operation(g, &MenuEngine::ShopToggle), &hud.shop},
      {"OptionsButton", "设置", ui::Operation(g, &MenuEngine::ToggleOptions), nullptr},
      {"AchievementsButton", "成就", ui::Operation(services, &playservicemenu::ShowAchievementsUI),
       &hud.achievements},
      {"LeaderboardsButton", "排行榜", ui::Operation(services, &playservicemenu::ShowLeaderboardsUI),
       &hud.leaderboards},
  };
  float x = -30;
  // Both rows are laid from the right edge inwards, so the first entry is the rightmost. Here a
  // button takes 190 and a gap 16, giving x -30, -236, -442 and -648.
  for (const Entry& e : entries) {
    ui::ButtonParts b =
        ui::LabelledButton(e.name, canvas, ui::Corner({1, 1}, {x, -30}, {190, 84}), e.caption, e.operation);
    if (e.out) *e.out = b.button;
    x -= 206;
  }
  ui::LabelledButton("HazardButton", canvas, ui::Corner({0, 0}, {30, 30}, {230, 84}), "车灯",
                     ui::Operation(g, &MenuEngine::ToggleHaarders));
  const Entry links[] = {
      {"Market", "更多游戏", ui::Operation(g, &MenuEngine::Market), nullptr},
      {"Youtube", "YouTube", ui::Operation(g, &MenuEngine::Youtube), nullptr},
      {"instagram", "Instagram", ui::Operation(g, &MenuEngine::instagram), nullptr},
      {"facebook", "Facebook", ui::Operation(g, &MenuEngine::facebook), nullptr},
  };
  // Starts again at the right edge for the bottom row, where buttons 150 wide and gaps of 10 make
  // steps of 160.
  x = -30;
  for (const Entry& e : links) {
    ui::ButtonParts b =
        ui::LabelledButton(e.name, canvas, ui::Corner({1, 0}, {x, 30}, {150, 64}), e.caption, e.operation);
    b.caption->fontSize = UiStyle::kCaptionSize * 0.8f;
    x -= 160;
  }
  return hud;
}

// An icon over a point of the shown car; the garage binds its tap when it shows a car.
Targetter& FloatingIcon(cabin::SceneObject& canvas, const char* name,
                        std::shared_ptr<cabin::Texture> picture) {
  cabin::SceneObject& o = ui::Element(name, canvas, ui::Centred({84, 84}));
  ui::Backdrop(o, Vec4(0.0f, 0.0f, 0.0f, 0.45f), true);
  // An inset of 12 on each side leaves a 60 by 60 picture inside the 84 by 84 tap target.
  cabin::SceneObject& face = ui::Filling("Face", o, {12, 12, 12, 12});
  ui::Icon(face, std::move(picture), Vec4(1.0f));
  o.AddComponent<cabin::Button>();
  Targetter& follow = o.AddComponent<Targetter>();
  // This is the rectangle of the object that holds the backdrop, picture and button, not of the
  // picture alone, so all of them move together.
  follow.UI_Element = cabin::RectTransform::Of(o);
  return follow;
}

}  // namespace

GarageHud BuildGarageHud(cabin::SceneObject& canvas, MenuEngine& g, playservicemenu& services,
                         const GarageTextures& pictures) {
  // Comes first because it creates the hud whose remaining fields are filled below.
  GarageHud hud = MenuButtons(canvas, g, services);
  // The balance plates are 92 high, so y -30 and -134 leave a gap of 12.
  hud.rewardBudget = Balance(canvas, "BudgetBalance", -30, pictures.coin, kCoinText, g.PlayerBudgetUI,
                             ui::Operation(g, &MenuEngine::AddPots));
  hud.rewardDiamond = Balance(canvas, "DiamondBalance", -134, pictures.diamond, kDiamondText, g.PlayerDiaUI,
                              ui::Operation(g, &MenuEngine::AddGema));
  CarPanel(canvas, g, pictures);
  Arrows(canvas, g, pictures);
  Statistics(canvas, g);
  g.hazar = &FloatingIcon(canvas, "HazardFloat", pictures.hazard);
  g.ligh = &FloatingIcon(canvas, "LightsFloat", pictures.headlight);
  g.sunr = &FloatingIcon(canvas, "SunRoofFloat", pictures.sunroof);
  hud.play = PlayButton(canvas, g, pictures);
  hud.continueDrive = ContinueButton(canvas, g);
  return hud;
}
