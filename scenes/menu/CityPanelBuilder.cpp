/*
 * Lays the start positions out as a grid of buttons and hands them to CityPanel as two parallel
 * lists, one of button fades and one of pictures, both in grid order. The starts are the origin
 * followed by the cities that LoadCityTable returns, so the number of rows follows the data. Start
 * and close call MenuEngine directly, while the garage receives the panel's root, which is
 * switched off once everything under it exists.
 */
#include "scenes/menu/CityPanelBuilder.h"

#include <string>

#include "cabin/Scene.h"
#include "cabin/ui/Button.h"
#include "cabin/ui/Image.h"
#include "cabin/ui/RawImage.h"
#include "cabin/ui/Text.h"
#include "menu/CityPanel.h"
#include "menu/CityVurgu.h"
#include "menu/MenuEngine.h"
#include "menu/PickColor.h"
#include "road/CityTable.h"
#include "scenes/CityPictureBank.h"
#include "scenes/ui/UiKit.h"

using cabin::Vec2;
using cabin::Vec4;

namespace {

constexpr int kColumns = 5;
const Vec2 kButtonSize{200, 96};
const Vec4 kLocked{0.35f, 0.36f, 0.4f, 0.9f};
const Vec4 kUnlocked{0.16f, 0.42f, 0.7f, 0.95f};

// The origin of the road has no city of its own; its picture is drawn like a city's.
CityEntry Origin() {
  CityEntry origin;
  origin.name = "起点";
  origin.sky = {0.62f, 0.74f, 0.9f};
  origin.ground = {0.3f, 0.32f, 0.34f};
  origin.landmark = "bridge";
  return origin;
}

}  // namespace

CityPanelParts BuildCityPanel(cabin::SceneObject& canvas, MenuEngine& garage) {
  CityPanelParts parts;
  cabin::SceneObject& root =
      ui::Panel("CityPanel", canvas, ui::Centred({1700, 900}), Vec4(0.02f, 0.03f, 0.06f, 0.95f));
  ui::Label(ui::Element("Title", root, {{0.5f, 1}, {0.5f, 1}, {0, -20}, {1600, 80}}), "选择出发城市",
            UiStyle::kTitleSize, cabin::TextAnchor::MiddleCenter, UiStyle::kAccent);
  CityPanel& panel = root.AddComponent<CityPanel>();
  parts.panel = &panel;

  const CityTable route = LoadCityTable();
  // The origin takes index 0, so the city at position n of the table becomes start n + 1. Whatever
  // reads the panel's lists has to count the same way.
  std::vector<CityEntry> starts{Origin()};
  starts.insert(starts.end(), route.cities.begin(), route.cities.end());

  cabin::SceneObject& grid = ui::Element("Buttons", root, {{0, 1}, {0, 1}, {40, -130}, {1080, 640}});
  for (size_t i = 0; i < starts.size(); ++i) {
    // Columns advance by 216 and rows by 112, both including a gap of 16; y is negative because
    // rows go down from the top left corner. Counting from 0, start 7 lands in column 2 of row 1,
    // at x 432, y -112.
    const float x = static_cast<float>(i % kColumns) * (kButtonSize.x + 16);
    const float y = -static_cast<float>(i / kColumns) * (kButtonSize.y + 16);
    cabin::SceneObject& button =
        ui::Element("City" + std::to_string(i), grid, ui::Corner({0, 1}, {x, y}, kButtonSize));
    cabin::Image& face = ui::Backdrop(button, kLocked, true);
    face.color = kLocked;
    ui::Label(ui::Filling("Name", button), starts[i].name, UiStyle::kBodySize,
              cabin::TextAnchor::MiddleCenter);
    PickColor& fade = button.AddComponent<PickColor>();
    fade.ActiveColor = kUnlocked;
    fade.InactiveColor = kLocked;
    fade.active = false;
    fade.SetEnabled(false);
    // Both lists grow in the same pass, so one index names a start's button and its picture.
    panel.CityUIs.push_back(&fade);
    panel.Cities.push_back(CityPictureBank::Take(starts[i], static_cast<int>(i)));
  }

  // Shares the grid's corner offset and the button size, so as built it covers start 0 exactly;
  // alpha 0 keeps it invisible.
  cabin::SceneObject& mark = ui::Element("VurguArac", root, ui::Corner({0, 1}, {40, -130}, kButtonSize));
  cabin::Image& glow = ui::Backdrop(mark, Vec4(1.0f, 0.85f, 0.3f, 0.0f), false);
  CityVurgu& pulse = mark.AddComponent<CityVurgu>();
  pulse.m = glow;
  panel.VurguArac = &mark;

  cabin::SceneObject& picture = ui::Element("CityImg", root, {{1, 1}, {1, 1}, {-40, -140}, {500, 250}});
  panel.CityImg = &picture.AddComponent<cabin::RawImage>();
  panel.CityImg->raycastTarget = false;

  ui::ButtonParts start = ui::LabelledButton("StartGame", root, {{1, 0}, {1, 0}, {-40, 40}, {500, 120}},
                                             "开始驾驶", ui::Operation(garage, &MenuEngine::StartGame));
  start.image->color = Vec4(0.1f, 0.62f, 0.24f, 0.95f);
  start.caption->fontSize = UiStyle::kTitleSize;
  parts.start = start.button;
  parts.close = ui::LabelledButton("CloseCityPanel", root, {{0, 0}, {0, 0}, {40, 40}, {300, 100}}, "关闭",
                                   ui::Operation(garage, &MenuEngine::ToggleCityPanel))
                    .button;
  root.SetActive(false);
  garage.CityPanel = &root;
  return parts;
}
