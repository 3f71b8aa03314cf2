/*
 * Assembles the garage scene: the stage and pictures first, then the canvas with its MenuEngine,
 * then the HUD, panels and overlays around it. The builders return pointers to the parts they
 * made, which are passed on to later builders, the keys and the autopilot, so the order of calls
 * follows those dependencies as well as what must lie on top.
 */
#include "scenes/menu/MainMenuScene.h"

#include "ambience/Scaler.h"
#include "cabin/Scene.h"
#include "cabin/ui/Button.h"
#include "menu/CityPanel.h"
#include "menu/GameServicesOverlay.h"
#include "menu/GarageKeys.h"
#include "menu/MenuEngine.h"
#include "menu/OrbitCamera.h"
#include "road/GameText.h"
#include "road/SceneContract.h"
#include "scenes/FadeInBuilder.h"
#include "scenes/cars/CarFeatures.h"
#include "scenes/menu/CityPanelBuilder.h"
#include "scenes/menu/ConsentPanelsBuilder.h"
#include "scenes/menu/GarageAdvertsBuilder.h"
#include "scenes/menu/GarageHudBuilder.h"
#include "scenes/menu/GaragePanelsBuilder.h"
#include "scenes/menu/GarageStageBuilder.h"
#include "scenes/menu/GarageTextures.h"
#include "scenes/menu/PaintSwatchesBuilder.h"
#include "scenes/menu/ServicesOverlayBuilder.h"
#include "scenes/ui/UiKit.h"
#include "scoring/playservicemenu.h"
#include "tools/Autopilot.h"
#include "tools/GarageAutopilot.h"

void BuildMainMenu() {
  const GarageStage stage = BuildGarageStage();
  const GarageTextures pictures = GarageTextures::Draw();

  // AddGarageSummary finds the canvas by this name and reads the MenuEngine on it, so the name and
  // the component must stay together.
  cabin::SceneObject& canvas = ui::ScreenCanvas(ObjectName::MainCanvas);
  canvas.AddComponent<Scaler>();  // very wide windows keep the garage in proportion
  MenuEngine& garage = canvas.AddComponent<MenuEngine>();
  playservicemenu& play = canvas.AddComponent<playservicemenu>();
  // The stage built its cars in table order, so an index into Cars is also an index into the car
  // table.
  for (cabin::SceneObject* car : stage.cars) garage.Cars.push_back(car);
  garage.CarMenu = stage.carMenu;
  garage.CarGame = stage.carGame;
  garage.corb = stage.camera;

  const GarageHud hud = BuildGarageHud(canvas, garage, play, pictures);
  const GaragePanels panels = BuildGaragePanels(canvas, garage, pictures);
  AttachRoofControl(canvas, garage);
  BuildPaintSwatches(garage, stage.carMenu);
  const CityPanelParts city = BuildCityPanel(canvas, garage);
  // Needs the finished HUD and panels, so it can't move above them.
  BuildGarageAdverts(canvas, garage, hud, panels);
  // Built on top of everything; the overlay lends itself to the services when it is enabled, before
  // any Start asks for a sign-in.
  const ServicesOverlayParts services = BuildServicesOverlay(canvas);
  // Over the sign-in prompt too: the privacy notice is the first thing a new player answers.
  const ConsentPanels consent = BuildConsentPanels(canvas);
  GameText::FollowLanguage(canvas);
  BuildFadeIn("Fade In");

  // The keys are given the same button objects that are on screen, which is why they are wired
  // after the builders have run.
  GarageKeys& keys = canvas.AddComponent<GarageKeys>();
  keys.garage = &garage;
  keys.services = services.overlay;
  keys.playButton = hud.play;
  keys.startButton = city.start;
  keys.buyWithBudget = panels.buyWithBudget;
  keys.acceptSignIn = services.accept;

  // The component is added only when the autopilot is enabled, so an ordinary run carries none of
  // it.
  if (AutopilotEnabled()) {
    GarageAutopilot& pilot = canvas.AddComponent<GarageAutopilot>();
    pilot.services = services.overlay;
    pilot.acceptSignIn = services.accept;
    pilot.play = hud.play;
    pilot.cities = city.panel;
    pilot.start = city.start;
    pilot.agreePrivacy = consent.noticeAgree;
    pilot.closePromotion = consent.promotionClose;
  }
}
