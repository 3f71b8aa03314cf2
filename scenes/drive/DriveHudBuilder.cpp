#include "scenes/drive/DriveHudBuilder.h"

#include "ambience/SleepwithAlpha.h"
#include "cabin/Scene.h"
#include "cabin/ui/Canvas.h"
#include "cabin/ui/CanvasScaler.h"
#include "cabin/ui/Image.h"
#include "cabin/ui/RawImage.h"
#include "cabin/ui/RectTransform.h"
#include "cabin/ui/Text.h"
#include "road/SceneContract.h"
#include "scenes/drive/DriveLook.h"

using cabin::Vec2;
using cabin::Vec4;

namespace {

cabin::SceneObject& Element(const char* name, cabin::SceneObject& parent, Vec2 anchor, Vec2 pivot,
                            Vec2 position, Vec2 size) {
  cabin::SceneObject& o = cabin::CreateObject(name, &parent);
  cabin::RectTransform::Of(o).Place(anchor, pivot, position, size);
  return o;
}

cabin::Text& Label(cabin::SceneObject& o, const char* text, float size, cabin::TextAnchor alignment,
                   const Vec4& colour = Vec4(1.0f)) {
  auto& t = o.AddComponent<cabin::Text>();
  t.text = text;
  t.fontSize = size;
  t.alignment = alignment;
  t.color = colour;
  t.wrap = false;
  t.raycastTarget = false;
  return t;
}

// A translucent plate behind a HUD figure keeps it readable over a bright sky.
void Plate(cabin::SceneObject& o) {
  auto& img = o.AddComponent<cabin::Image>();
  img.color = Vec4(0.0f, 0.0f, 0.0f, 0.35f);
  img.raycastTarget = false;
}

void Counter(cabin::SceneObject& canvas, const char* name, const char* caption, Vec2 anchor, Vec2 pivot,
             Vec2 at, cabin::Text*& out) {
  cabin::SceneObject& plate =
      Element((std::string(name) + " Plate").c_str(), canvas, anchor, pivot, at, {260, 96});
  Plate(plate);
  cabin::SceneObject& value = Element(name, plate, {0.5f, 0.5f}, {1.0f, 0.5f}, {70, 0}, {200, 90});
  out = &Label(value, "0", 60, cabin::TextAnchor::MiddleRight);
  cabin::SceneObject& unit = Element((std::string(name) + " Caption").c_str(), plate, {0.5f, 0.5f},
                                     {0.0f, 0.5f}, {80, -6}, {60, 60});
  Label(unit, caption, 28, cabin::TextAnchor::MiddleLeft, {0.85f, 0.9f, 1.0f, 1.0f});
}

cabin::SceneObject& Icon(cabin::SceneObject& canvas, const char* name, Vec2 at,
                         std::shared_ptr<cabin::Texture> picture) {
  cabin::SceneObject& o = Element(name, canvas, {0.5f, 1.0f}, {0.5f, 1.0f}, at, {110, 110});
  auto& img = o.AddComponent<cabin::Image>();
  img.texture = std::move(picture);
  img.raycastTarget = false;
  o.SetActive(false);
  return o;
}

void Banner(DriveHud& hud, cabin::SceneObject& canvas) {
  cabin::SceneObject& banner = cabin::CreateObject("UnlockedObj", &canvas);
  cabin::RectTransform::Of(banner).Stretch();
  auto& backdrop = banner.AddComponent<cabin::RawImage>();
  backdrop.color = Vec4(0.0f);
  backdrop.raycastTarget = false;
  auto& fade = banner.AddComponent<SleepwithAlpha>();
  fade.myelement = backdrop;

  cabin::SceneObject& picture = Element("cityfoto", banner, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 70}, {640, 320});
  hud.bannerPicture = &picture.AddComponent<cabin::RawImage>();
  hud.bannerPicture->raycastTarget = false;
  cabin::SceneObject& reached = Element("Reached", banner, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 280}, {800, 70});
  Label(reached, "抵达城市", 44, cabin::TextAnchor::MiddleCenter, {1.0f, 0.85f, 0.3f, 1.0f});
  cabin::SceneObject& name =
      Element("unlockedcityname", banner, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -170}, {900, 110});
  hud.bannerCityName = &Label(name, "", 84, cabin::TextAnchor::MiddleCenter);
  banner.SetActive(false);
  hud.banner = &banner;
}

}  // namespace

DriveHud BuildDriveHud(const DriveLook& look) {
  DriveHud hud;
  cabin::SceneObject& canvas = cabin::CreateObject(ObjectName::Canvas);
  canvas.AddComponent<cabin::Canvas>();
  auto& scaler = canvas.AddComponent<cabin::CanvasScaler>();
  scaler.referenceResolution = {1920.0f, 1080.0f};
  scaler.matchWidthOrHeight = 0.5f;
  hud.canvas = &canvas;

  Counter(canvas, "KM", "KM", {0.0f, 1.0f}, {0.0f, 1.0f}, {30, -30}, hud.km);
  Counter(canvas, "PTS", "PTS", {1.0f, 1.0f}, {1.0f, 1.0f}, {-30, -30}, hud.pts);
  hud.radarIcon = &Icon(canvas, "RadarUI", {-70, -30}, look.textures.radarIcon);
  hud.hazardIcon = &Icon(canvas, "HazardIcon", {70, -30}, look.textures.hazardIcon);
  Banner(hud, canvas);
  return hud;
}
