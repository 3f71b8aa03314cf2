/*
 * Creates the drive's ambience components and wires their references to the road, the sky, the sun
 * and the screen. The render settings' current skybox, fog colour and sun are read as the daytime
 * state, so running this before they are set would record the wrong day. A missing canvas or
 * banner is tolerated: the parts that hang on it are left out and the rest is still built.
 */
#include "scenes/drive/AmbienceBuilder.h"

#include <vector>

#include "ambience/ColorFixer.h"
#include "ambience/FogChanger.h"
#include "ambience/Scaler.h"
#include "ambience/SleepwithAlpha.h"
#include "ambience/WeatherCue.h"
#include "ambience/alphafixer.h"
#include "ambience/waitndisable.h"
#include "cabin/Scene.h"
#include "cabin/render/Light.h"
#include "cabin/render/Material.h"
#include "cabin/render/RenderSettings.h"
#include "cabin/ui/Canvas.h"
#include "cabin/ui/RawImage.h"
#include "cabin/ui/Text.h"
#include "road/RoadEngine.h"
#include "scenes/FadeInBuilder.h"
#include "scenes/ui/UiKit.h"

using cabin::Vec4;

namespace {

// One entry per city in turn: the fog, the sun and the thickness of the sky's air.
struct Palette {
  const char* name;
  Vec4 fog;
  Vec4 sun;
  float atmosphere;
};

// More rows than kPaletteSize would not compile, but missing rows would be filled with zeros
// without an error, giving a black fog and sun.
constexpr Palette kPalettes[ColorFixer::kPaletteSize] = {
    {"clear noon", {0.72f, 0.81f, 0.92f, 1}, {1.0f, 0.98f, 0.93f, 1}, 0.8f},
    {"warm afternoon", {0.88f, 0.79f, 0.64f, 1}, {1.0f, 0.84f, 0.62f, 1}, 1.6f},
    {"hazy", {0.83f, 0.83f, 0.78f, 1}, {0.92f, 0.9f, 0.8f, 1}, 2.2f},
    {"overcast", {0.58f, 0.61f, 0.66f, 1}, {0.6f, 0.62f, 0.66f, 1}, 0.55f},
    {"golden hour", {0.96f, 0.68f, 0.44f, 1}, {1.0f, 0.66f, 0.34f, 1}, 3.0f},
};

std::shared_ptr<cabin::Material> MakeSunsetSky(const cabin::Material* day) {
  auto sky = cabin::Material::Create(cabin::Material::Shader::Sky, Vec4(1.0f), "sunset sky");
  sky->SetColor("_SkyTint", {0.62f, 0.44f, 0.52f, 1});
  sky->SetColor("_GroundColor", {0.42f, 0.33f, 0.3f, 1});
  sky->SetFloat("_AtmosphereThickness", 3.4f);
  // With no day sky the exposure falls back to 1.1; otherwise it is nine tenths of the day's, so
  // 1.3 would give 1.17.
  sky->SetFloat("_Exposure", day ? day->GetFloat("_Exposure") * 0.9f : 1.1f);
  return sky;
}

void BuildWeather(RoadEngine& road, cabin::SceneObject* notice) {
  const std::shared_ptr<cabin::Material> day = cabin::RenderSettings::skybox;
  cabin::SceneObject& air = cabin::CreateObject("Weather");

  auto& fog = air.AddComponent<FogChanger>();
  fog.Daytime = day;
  fog.Sunset = MakeSunsetSky(day.get());
  fog.daycolor = cabin::RenderSettings::fogColor;
  fog.sunsetcolor = {0.9f, 0.6f, 0.46f, 1};
  fog.FogColor = {0.8f, 0.8f, 0.82f, 1};
  fog.sunsunset = {1.0f, 0.6f, 0.36f, 1};
  fog.sun = cabin::RenderSettings::sun;
  // The sun's present colour is taken as its clear-weather colour; with no sun, sunclear keeps its
  // default.
  if (const cabin::Light* sun = cabin::RenderSettings::sun.Get()) fog.sunclear = sun->color;

  auto& palette = air.AddComponent<ColorFixer>();
  palette.myRoadEngine = road;
  palette.SKyMat = day;
  palette.sun = cabin::RenderSettings::sun;
  // Fills three parallel lists in one pass, so that the same index in each belongs to the same
  // city palette.
  for (const Palette& p : kPalettes) {
    palette.FogColor.push_back(p.fog);
    palette.SunColor.push_back(p.sun);
    palette.skyvalues.push_back(p.atmosphere);
  }

  auto& cue = air.AddComponent<WeatherCue>();
  cue.road = road;
  cue.weather = fog;
  // Null when there is no canvas.
  cue.notice = notice;
}

cabin::SceneObject* BuildFogNotice(cabin::SceneObject* canvas) {
  if (!canvas) return nullptr;
  cabin::SceneObject& notice =
      ui::Element("FogNotice", *canvas, ui::Corner({0.5f, 1.0f}, {0, -170}, {520, 76}));
  ui::Backdrop(notice, UiStyle::kPlate, false);
  ui::Label(ui::Filling("FogNotice Text", notice), "前方起雾 · 请减速", 40, cabin::TextAnchor::MiddleCenter,
            UiStyle::kAccent);
  notice.AddComponent<waitndisable>();
  // Starts inactive, so the notice stays off the screen until something activates it.
  notice.SetActive(false);
  return &notice;
}

// The banner's picture and texts take the alpha of its backdrop, so the whole notice fades as one.
void FadeBannerWithBackdrop(RoadEngine& road) {
  cabin::SceneObject* banner = road.UnlockedObj.Get();
  if (!banner) return;
  const SleepwithAlpha* fade = banner->GetComponent<SleepwithAlpha>();
  // Without a fade component and its element there is no alpha to follow, so the banner is left as
  // it is.
  if (!fade || !fade->myelement) return;
  // One alphafixer is given at most one picture and one text, so the photo and city name share
  // this one and the other texts get one each below.
  auto& pictureAndName = banner->AddComponent<alphafixer>();
  pictureAndName.alpharef = fade->myelement;
  pictureAndName.myraw = road.cityfoto;
  pictureAndName.myt = road.unlockedcityname;
  std::vector<cabin::Text*> texts;
  banner->GetComponentsInChildren(texts, true);
  for (cabin::Text* text : texts) {
    // The city name already follows the backdrop through the first alphafixer.
    if (text == road.unlockedcityname.Get()) continue;
    auto& caption = banner->AddComponent<alphafixer>();
    caption.alpharef = fade->myelement;
    caption.myt = text;
  }
}

}  // namespace

void BuildDriveAmbience(RoadEngine& road, cabin::SceneObject* canvas) {
  // Fog from the windscreen out: the weather pulls the far end in to 50 m, past any near start.
  cabin::RenderSettings::fogStartDistance = 0.0f;
  // The notice is built first, as the argument, because the weather cue needs a reference to it.
  BuildWeather(road, BuildFogNotice(canvas));
  if (canvas) canvas->AddComponent<Scaler>();
  FadeBannerWithBackdrop(road);
  BuildFadeIn("Fade In");
}
