#include "scenes/PlayScene.h"

#include <string>
#include <vector>

#include "cabin/Scene.h"
#include "cabin/render/Camera.h"
#include "cabin/render/Light.h"
#include "cabin/render/Material.h"
#include "cabin/render/RenderSettings.h"
#include "cabin/ui/RawImage.h"
#include "cabin/ui/Text.h"
#include "cabin/ui/TextMesh.h"
#include "cockpit/RadioHudControls.h"
#include "radio/StationSet.h"
#include "road/CityTable.h"
#include "road/GameText.h"
#include "road/GameTexts.h"
#include "road/RoadEngine.h"
#include "road/SceneContract.h"
#include "scenes/CityPictureBank.h"
#include "scenes/DriveControlsBuilder.h"
#include "scenes/PlayerCarBuilder.h"
#include "scenes/TrafficPoolBuilder.h"
#include "scenes/drive/AmbienceBuilder.h"
#include "scenes/drive/CabinViewBuilder.h"
#include "scenes/drive/CockpitBuilder.h"
#include "scenes/drive/DriveAdvertsBuilder.h"
#include "scenes/drive/DriveHudBuilder.h"
#include "scenes/drive/DriveLook.h"
#include "scenes/drive/RoadSegmentBuilder.h"
#include "scenes/drive/RoadsideBuilder.h"
#include "scenes/drive/ScoringBuilder.h"
#include "scenes/drive/SegmentRecipe.h"
#include "scenes/menu/OptionsPanelBuilder.h"

namespace {

const cabin::Vec4 kHaze(0.72f, 0.8f, 0.88f, 1.0f);

void BuildSkyAndSun() {
  cabin::RenderSettings::Reset();
  cabin::RenderSettings::fog = true;
  cabin::RenderSettings::fogColor = kHaze;
  cabin::RenderSettings::fogStartDistance = 60.0f;
  cabin::RenderSettings::fogEndDistance = 400.0f;
  cabin::RenderSettings::ambientSkyColor = {0.55f, 0.62f, 0.75f, 1};
  cabin::RenderSettings::ambientEquatorColor = {0.48f, 0.48f, 0.46f, 1};
  cabin::RenderSettings::ambientGroundColor = {0.22f, 0.2f, 0.18f, 1};

  auto sky = cabin::Material::Create(cabin::Material::Shader::Sky, cabin::Vec4(1.0f), "drive sky");
  sky->SetColor("_SkyTint", {0.5f, 0.62f, 0.85f, 1});
  sky->SetColor("_GroundColor", {0.42f, 0.42f, 0.4f, 1});
  sky->SetFloat("_AtmosphereThickness", 1.0f);
  sky->SetFloat("_Exposure", 1.2f);
  cabin::RenderSettings::skybox = sky;

  cabin::SceneObject& sunObject = cabin::CreateObject("Sun");
  sunObject.transform().SetEulerAngles({48.0f, -35.0f, 0.0f});
  auto& sun = sunObject.AddComponent<cabin::Light>();
  sun.type = cabin::Light::Type::Directional;
  sun.color = {1.0f, 0.96f, 0.88f, 1};
  sun.intensity = 1.15f;
  cabin::RenderSettings::sun = sun;
}

RoadEngine& BuildRoadSession(const DriveLook& look, const DriveHud& hud) {
  const std::vector<SegmentRecipe> recipes = LoadSegmentRecipes();
  const CityTable route = LoadCityTable();

  cabin::SceneObject& object = cabin::CreateObject(ObjectName::RoadEngine);
  RoadEngine& road = object.AddComponent<RoadEngine>();
  for (int i = 0; i < static_cast<int>(recipes.size()); ++i)
    road.Roads.push_back(BuildRoadSegment(i, recipes[static_cast<size_t>(i)], look));
  road.roadfloor = 0;
  road.roadceil = 9;

  road.limit1 = route.limit1;
  road.limit2 = route.limit2;
  for (size_t i = 0; i < route.cities.size(); ++i) {
    road.Distances.push_back(route.cities[i].distance);
    road.Cities.push_back(GameTexts::InChosenLanguage(route.cities[i].name));
    road.cityImg.push_back(CityPictureBank::Take(route.cities[i], static_cast<int>(i)));
  }

  std::string signGlyphs;
  for (const std::string& city : road.Cities) signGlyphs += city;
  const RoadsideObjects roadside = BuildRoadsideObjects(look, signGlyphs);
  road.TabelaObj = roadside.distanceSign;
  road.cityName = roadside.cityName;
  road.cityKM = roadside.cityKM;
  road.Daratl1 = roadside.avenueGate;
  road.Daratl2 = roadside.centreGate;
  road.Tabela = roadside.radarSign;
  road.Radar = roadside.radar;
  road.Diamond = roadside.diamond;

  road.KM = hud.km;
  road.PTS = hud.pts;
  road.RadarUI = hud.radarIcon;
  road.HazardIcon = hud.hazardIcon;
  road.UnlockedObj = hud.banner;
  road.unlockedcityname = hud.bannerCityName;
  road.cityfoto = hud.bannerPicture;
  return road;
}

}  // namespace

void BuildPlayScene() {
  BuildSkyAndSun();
  const DriveLook look = MakeDriveLook();
  // Canvas first: the HUD canvas is what the road session, the scoring and the controls hang on.
  const DriveHud hud = BuildDriveHud(look);
  RoadEngine& road = BuildRoadSession(look, hud);
  // The car starts right of the centre line at the start of the first segment: +1.7 is the right-hand
  // lane of a two-lane road and about the lane right of the centre on four lanes (on three it starts
  // on the line and the player picks a lane). It brings the main camera.
  cabin::SceneObject& car = BuildPlayerCar(nullptr, cabin::Vec3(1.7f, 0.0f, 0.0f));
  cabin::Instantiate(StationSet::Default());  // the car radio's stations, pruned to the player's choice
  // The traffic pool: switched-off cars ahead of the player on the first segment, in road.TrafficCars.
  TrafficPoolBuilder::Build(road);
  BuildScoring(*hud.canvas, road, car);
  BuildDriveControls(*hud.canvas);
  BuildCockpit(*hud.canvas, road, look);
  if (auto* controls = hud.canvas->GetComponent<RadioHudControls>()) BuildDriveAdverts(*controls);
  BuildCabinView(car, *hud.canvas);
  BuildPauseOptions(*hud.canvas);
  BuildDriveAmbience(road, hud.canvas);
  GameText::FollowLanguage(*hud.canvas);
}
