/*
 * Makes the screen canvas first, because the counters, icons and banner are all parented to it,
 * and returns plain pointers to the parts that change during the drive. The counters take the two
 * top corners and the icons the top centre, while the banner fills the screen. The scene keeps the
 * objects; the returned struct owns nothing.
 */
#include "scenes/drive/DriveHudBuilder.h"

#include <string>
#include <string_view>

#include "ambience/SleepwithAlpha.h"
#include "cabin/Scene.h"
#include "cabin/ui/Image.h"
#include "cabin/ui/RawImage.h"
#include "cabin/ui/RectTransform.h"
#include "cabin/ui/Text.h"
#include "road/SceneContract.h"
#include "scenes/drive/DriveLook.h"
#include "scenes/ui/UiKit.h"

using cabin::Vec2;
using cabin::Vec4;

namespace {

using ui::Corner;
using ui::Element;

// Fills the caller's pointer through `out` with the value label only; the caption is fixed once
// built.
void Counter(cabin::SceneObject& canvas, std::string_view name, std::string_view caption, Vec2 corner,
             Vec2 at, cabin::Text*& out) {
  cabin::SceneObject& plate = Element(std::string(name) + " Plate", canvas, Corner(corner, at, {260, 96}));
  ui::Backdrop(plate, UiStyle::kPlate, false);
  // The number's right edge is 70 right of the plate's centre and the caption starts at 80, so
  // figures grow leftwards and the unit never moves. At 200 wide the number reaches back to -130,
  // the left edge of the 260 wide plate.
  cabin::SceneObject& value = Element(name, plate, {{0.5f, 0.5f}, {1.0f, 0.5f}, {70, 0}, {200, 90}});
  out = &ui::NumberLabel(value, UiStyle::kFigureSize, cabin::TextAnchor::MiddleRight);
  cabin::SceneObject& unit =
      Element(std::string(name) + " Caption", plate, {{0.5f, 0.5f}, {0.0f, 0.5f}, {80, -6}, {60, 60}});
  ui::Label(unit, caption, UiStyle::kCaptionSize, cabin::TextAnchor::MiddleLeft, UiStyle::kSoftText);
}

cabin::SceneObject& Icon(cabin::SceneObject& canvas, std::string_view name, Vec2 at,
                         std::shared_ptr<cabin::Texture> picture) {
  cabin::SceneObject& o = Element(name, canvas, Corner({0.5f, 1.0f}, at, Vec2(UiStyle::kIconSize)));
  ui::Icon(o, std::move(picture));
  o.SetActive(false);
  return o;
}

void Banner(DriveHud& hud, cabin::SceneObject& canvas) {
  cabin::SceneObject& banner = ui::Filling("UnlockedObj", canvas);
  auto& backdrop = banner.AddComponent<cabin::RawImage>();
  backdrop.color = Vec4(0.0f);
  // The backdrop covers the whole canvas, so if it took raycasts it would catch touches meant for
  // the controls.
  backdrop.raycastTarget = false;
  auto& fade = banner.AddComponent<SleepwithAlpha>();
  // The fade gets the backdrop alone as its element, and that image starts at zero alpha.
  fade.myelement = backdrop;

  cabin::SceneObject& picture = Element("cityfoto", banner, ui::Centred({640, 320}, {0, 70}));
  hud.bannerPicture = &picture.AddComponent<cabin::RawImage>();
  hud.bannerPicture->raycastTarget = false;
  cabin::SceneObject& reached = Element("Reached", banner, ui::Centred({800, 70}, {0, 280}));
  ui::Label(reached, "抵达城市", 44, cabin::TextAnchor::MiddleCenter, UiStyle::kAccent);
  cabin::SceneObject& name = Element("unlockedcityname", banner, ui::Centred({900, 110}, {0, -170}));
  hud.bannerCityName = &ui::Label(name, "", 84, cabin::TextAnchor::MiddleCenter);
  banner.SetActive(false);
  hud.banner = &banner;
}

}  // namespace

DriveHud BuildDriveHud(const DriveLook& look) {
  DriveHud hud;
  cabin::SceneObject& canvas = ui::ScreenCanvas(ObjectName::Canvas);
  hud.canvas = &canvas;

  Counter(canvas, "KM", "KM", {0.0f, 1.0f}, {UiStyle::kEdge, -UiStyle::kEdge}, hud.km);
  Counter(canvas, "PTS", "PTS", {1.0f, 1.0f}, {-UiStyle::kEdge, -UiStyle::kEdge}, hud.pts);
  // Offsets of -70 and 70 mirror the two icons about the centre line, giving each its own place.
  hud.radarIcon = &Icon(canvas, "RadarUI", {-70, -UiStyle::kEdge}, look.textures.radarIcon);
  hud.hazardIcon = &Icon(canvas, "HazardIcon", {70, -UiStyle::kEdge}, look.textures.hazardIcon);
  Banner(hud, canvas);
  return hud;
}
