#pragma once
// The garage: it shows one car of the list at a time with its name, stat bars, prices and whether it
// is owned; buys cars with budget or diamonds; grants the three achievement cars; asks for rewarded
// videos; opens the options, city, shop and hazard panels (freezing the menu camera while one is
// open); starts or continues a drive through the loading scene; and fills the lifetime statistics.
// It lives on "MainCanvas" beside playservicemenu.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cabin/Component.h"
#include "cabin/Ref.h"
#include "cabin/Routine.h"
#include "menu/StatisticLines.h"

namespace cabin {
class Button;
class Material;
class RawImage;
class SceneObject;
class Text;
struct Texture;
}  // namespace cabin
class MenuBar;
class OrbitCamera;
class PickColor;
class Targetter;

class MenuEngine : public cabin::Component {
 public:
  int32_t PlayerBudget = 0;
  int32_t Playerdiamond = 0;
  int32_t CarPrice = 0;
  int32_t cardiaprice = 0;
  std::string CarName;
  int32_t currentCar = 0;
  std::vector<cabin::Ref<cabin::SceneObject>> Cars;
  cabin::Ref<cabin::Text> CarNameUI, CarPriceUI, carDiaPriceUI;
  cabin::Ref<cabin::Text> PlayerBudgetUI, PlayerDiaUI;
  cabin::Ref<cabin::Text> raceunlocktext;
  cabin::Ref<cabin::Text> dangerpass, pointearned, radiolisten, driven;
  cabin::Ref<cabin::Text> diapricebuy, ptspricebuy;
  cabin::Ref<cabin::Text> DrivenKm;
  cabin::Ref<cabin::Text> UnlockMsg;
  cabin::Ref<cabin::RawImage> PlayUnlock;
  std::shared_ptr<cabin::Texture> playtexture, unlocktexture;
  bool hascar = false;
  cabin::Ref<cabin::SceneObject> buypop;
  cabin::Ref<cabin::SceneObject> insfunds;
  cabin::Ref<cabin::SceneObject> Options, CityPanel, ShopMenu;
  cabin::Ref<cabin::SceneObject> ContinueButton;
  cabin::Ref<cabin::SceneObject> UnlockBand;
  cabin::Ref<cabin::SceneObject> Ad;
  cabin::Ref<Targetter> sunr, hazar, ligh;
  cabin::Ref<OrbitCamera> corb;
  bool paintcover = false;
  float painttime = 0.0f;
  std::shared_ptr<cabin::Material> CarMenu, CarGame;
  cabin::Ref<MenuBar> TS, Ac;
  // The figures beside the two bars: "245 km/h" and "6.2 秒" (0-100).
  cabin::Ref<cabin::Text> TSFigure, AcFigure;
  float Value = 0.0f;  // device memory in MB, from the first-run quality detection
  cabin::Ref<PickColor> leftarrow, rightArrow;
  cabin::Ref<cabin::Button> LButton, RButton;
  cabin::Ref<cabin::SceneObject> hazarders;
  // The confirm panel that the erase key opens: only its "erase" button erases the profile.
  cabin::Ref<cabin::SceneObject> erasepop;

  void Awake() override;
  void Start() override;
  void Update() override;

  void ChangeCar(int pick);
  void printbudget();
  void UnlockPlay();
  void BuyCar(int method);
  void CloseBuyPop();
  void CloseInfFund();
  void ToggleOptions();
  void ToggleCityPanel();
  void ShopToggle();
  void ToggleHaarders();
  void StartGame();
  void continueGame();
  void AddGema();
  void AddPots();
  void GiftGema();
  void GiftPots();
  void Hazardous();
  void Lighters();
  void facebook();
  void instagram();
  void Youtube();
  void Market();
  void PaintCovering();
  // The erase key's confirm panel: AskErase opens it, EraseProfile erases, KeepProfile closes it.
  void AskErase();
  void EraseProfile();
  void KeepProfile();

  // The statistics writer: four labels a second apart, three leaderboard scores on the way.
  cabin::Routine statuswriter();

  // The first start's look at the machine (quality, bloom, mirrors, hands, stations); keeps the
  // memory total in Value.
  void QualityOptimizer();

 private:
  void GrantAchievementCars();
  void ShowCar(cabin::SceneObject& car);
  void LockedCar(int index);
  void TogglePanel(cabin::SceneObject* panel, cabin::SceneObject* otherA, cabin::SceneObject* otherB,
                   bool advert);
  void LoadDrive();
  void OpenLink(const std::string& url);
  void SetSpecialCheck(bool receivesTaps);

  StatisticLines statistics_;      // what the statistics writer filled, kept for a change of language
  uint32_t carTextsLanguage_ = 0;  // the text table's version the shown car's texts were written in
};
