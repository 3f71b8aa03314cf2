/*
 * Runs the car showroom: Start brings the stored profile into the scene, and the button handlers
 * then change that profile and redraw from it. ChangeCar selects a car by index and calls ShowCar,
 * which copies its prices and ownership into members. UnlockPlay and BuyCar act on those copies,
 * so they rely on a ChangeCar having run. The balances are likewise members that printbudget
 * reloads, so it has to follow a change to the stored amounts. A routine fills the statistics over
 * about four seconds, while Update handles the erase key, the paint timer and changes of language.
 */
#include "menu/MenuEngine.h"

#include <cmath>
#include <utility>

#include "ads/ADManager.h"
#include "cabin/Input.h"
#include "cabin/Log.h"
#include "cabin/Scene.h"
#include "cabin/SceneObject.h"
#include "cabin/Time.h"
#include "cabin/render/Material.h"
#include "cabin/services/Browser.h"
#include "cabin/services/Services.h"
#include "cabin/ui/Button.h"
#include "cabin/ui/Image.h"
#include "cabin/ui/RawImage.h"
#include "cabin/ui/RectTransform.h"
#include "cabin/ui/Text.h"
#include "cockpit/Farlar.h"
#include "cockpit/FlashMain.h"
#include "menu/MenuBar.h"
#include "menu/MenuCar.h"
#include "menu/MenuText.h"
#include "menu/OrbitCamera.h"
#include "menu/PickColor.h"
#include "menu/QualityOptimizer.h"
#include "menu/SocialLinks.h"
#include "menu/Targetter.h"
#include "road/ColorValue.h"
#include "road/GameText.h"
#include "road/GameTexts.h"
#include "road/ProfileStore.h"
#include "road/SceneContract.h"
#include "road/SwitchHolds.h"
#include "scoring/GameServiceIds.h"
#include "scoring/playservicemenu.h"

namespace {

// The garage's fixed views of the car: the showroom three-quarter view and the front view that the
// headlights turn to.
constexpr float kShowroomYaw = 315.1291f;
constexpr float kShowroomPitch = 20.0f;
constexpr float kFrontYaw = 270.0f;
constexpr float kFrontPitch = 6.0f;

// These are positions in Cars and also the numbers in the ownership keys, so reordering the list
// would change which cars an existing profile owns.
constexpr int kOldFashionCar = 6;  // earned with 1000 dangerous passes
constexpr int kMuscleCar = 7;      // earned with 500 km
constexpr int kTimeMachine = 8;    // earned by reaching the tenth city

// The garage writes these labels itself, again whenever the language changes; a caption follower left
// on one by the scene's build would put its bare caption back over what is written here.
void SetText(const cabin::Ref<cabin::Text>& label, std::string text) {
  cabin::Text* t = label.Get();
  if (!t) return;
  t->text = std::move(text);
  if (GameText* follower = t->gameObject().GetComponent<GameText>()) follower->SetEnabled(false);
}

void SetShown(const cabin::Ref<cabin::SceneObject>& object, bool shown) {
  if (cabin::SceneObject* o = object.Get()) o->SetActive(shown);
}

bool ActiveInScene(const cabin::SceneObject* object) { return object && object->activeInHierarchy(); }

playservicemenu* Services(const cabin::SceneObject& canvas) { return canvas.GetComponent<playservicemenu>(); }

}  // namespace

// The leading :: is needed because inside the class the bare name means this method.
void MenuEngine::QualityOptimizer() { Value = ::QualityOptimizer::Run(); }

void MenuEngine::Awake() {
  // AddGema and AddPots pass these message names to ShowVideo together with the canvas's name, so
  // that a reward can be delivered here.
  OnMessage(Message::GiftGema, [this](const cabin::MessageArg&) { GiftGema(); });
  OnMessage(Message::GiftPots, [this](const cabin::MessageArg&) { GiftPots(); });
}

void MenuEngine::Start() {
  painttime = 0.5f;
  // Has to run before ChangeCar: a car earned on the last drive must already have its key when
  // ShowCar looks for it.
  GrantAchievementCars();
  StartRoutine(statuswriter());
  // The key of car 0 marks a profile that has been set up. EraseProfile removes it with the rest,
  // so the reload that follows comes through this branch again. On other starts the detection is
  // skipped and Value stays 0.
  if (!ProfileStore::HasKey(ProfileStore::CarKey(0))) {
    ProfileStore::SetInt(ProfileKey::White, 1);
    ProfileStore::SetInt(ProfileKey::Black, 1);
    ProfileStore::SetInt(ProfileStore::CarKey(0), 1);
    ProfileStore::SetFloat(ProfileKey::Sens, 0.5f);
    QualityOptimizer();
  }
  printbudget();
  if (ProfileStore::HasKey(ProfileKey::CurrentCar)) currentCar = ProfileStore::GetInt(ProfileKey::CurrentCar);
  // A damaged "CurrentCar" (outside the list) shows car 0 instead of stepping off the list.
  if (currentCar < 0 || currentCar >= static_cast<int>(Cars.size())) {
    cabin::Log("garage: stored car " + std::to_string(currentCar) + " is not in the list; showing car 0");
    currentCar = 0;
  }
  ChangeCar(0);
  if (ProfileStore::HasKey(ProfileKey::drived)) {
    SetShown(ContinueButton, true);
    std::string km = "(";
    km += MenuText::Float(ProfileStore::GetFloat(ProfileKey::drived));
    km += " km)";
    SetText(DrivenKm, std::move(km));
  } else {
    SetShown(ContinueButton, false);
  }
  SwitchHolds::UnfreezeTimeAll();  // a drive may have left the clock frozen
  SwitchHolds::UnpauseAudioAll();  // and the sound paused (the crash screen's); "Mute" keeps its hold
  if (cabin::SceneObject* banner = cabin::Find(ObjectName::AdObj)) {
    // The drive's banner does not stay over the garage.
    banner->SendMessage(Message::DestroyBanner);
  } else {
    SetShown(Ad, true);
  }
  // With a stored paint both materials take it. Otherwise only the store is written, with opaque
  // black, and the materials are left as they are.
  if (ProfileStore::HasKey(ProfileKey::Colored)) {
    const cabin::Vec4 paint = ColorValue::Read(ProfileKey::carcol);
    if (CarMenu) CarMenu->SetColor(paint);
    if (CarGame) CarGame->SetColor(paint);
  } else {
    ProfileStore::SetInt(ProfileKey::Colored, 1);
    ColorValue::Write(ProfileKey::carcol, cabin::Vec4(0.0f, 0.0f, 0.0f, 1.0f));
  }
}

void MenuEngine::GrantAchievementCars() {
  playservicemenu* services = Services(gameObject());
  const GameServiceIds& ids = GameServiceIds::Get();
  // The achievement id is also looked up as a profile key, and an id found there is not sent
  // again. Without the services component the cars are still granted.
  auto unlock = [services](const std::string& id) {
    if (services && !ProfileStore::HasKey(id)) services->UnlockAchievement(id);
  };
  if (ProfileStore::GetInt(ProfileKey::Pass) > 999) {
    ProfileStore::SetInt(ProfileStore::CarKey(kOldFashionCar), 1);
    unlock(ids.achievement_old_fashion);
  }
  if (ProfileStore::GetFloat(ProfileKey::Driven) >= 500.0f) {
    ProfileStore::SetInt(ProfileStore::CarKey(kMuscleCar), 1);
    unlock(ids.achievement_muscle);
  }
  // A value from 1 to 9 unlocks the first-city achievement alone; 10 also grants the car and its
  // achievement.
  const int lastFinished = ProfileStore::GetInt(ProfileKey::LastFinished);
  if (lastFinished > 0) unlock(ids.achievement_first_city);
  if (lastFinished > 9) {
    ProfileStore::SetInt(ProfileStore::CarKey(kTimeMachine), 1);
    unlock(ids.achievement_final_destination);
  }
}

// Reloads both balances from the store, so callers write the store first. BuyCar compares prices
// with these members, not with the stored amounts.
void MenuEngine::printbudget() {
  PlayerBudget = ProfileStore::GetInt(ProfileKey::Budget);
  Playerdiamond = ProfileStore::GetInt(ProfileKey::Dias);
  SetText(PlayerBudgetUI, MenuText::Int(PlayerBudget));
  SetText(PlayerDiaUI, MenuText::Int(ProfileStore::GetInt(ProfileKey::Dias)));
}

// The argument is a step added to the current index, so 0 redraws the same car, as Start and
// BuyCar do. The sum is not range-checked here; callers must keep it inside Cars.
void MenuEngine::ChangeCar(int pick) {
  if (OrbitCamera* camera = corb.Get()) {
    camera->mouseX = kShowroomYaw;
    camera->mouseY = kShowroomPitch;
  }
  // The two icons are shared by all cars and get a listener further down on each call. Without
  // this removal the listeners would pile up, and after a second call one tap would toggle the
  // lights on and straight off again.
  for (Targetter* icon : {hazar.Get(), ligh.Get()})
    if (icon && icon->UI_Element)
      if (auto* button = icon->UI_Element->gameObject().GetComponent<cabin::Button>())
        button->onClick.RemoveAllListeners();

  currentCar += pick;
  const int last = static_cast<int>(Cars.size()) - 1;
  // Each arrow fades out and stops taking taps at its end of the list, and comes back off it.
  auto arrow = [](cabin::Button* button, PickColor* picture, bool atEnd) {
    if (!button) return;
    // True only when the button's state has to change, so the fade is started on reaching or
    // leaving an end and not on the steps between.
    if (atEnd == button->interactable()) {
      button->SetInteractable(!atEnd);
      if (picture) {
        picture->active = !atEnd;
        picture->SetEnabled(true);
      }
    }
  };
  // With nine cars, last is 8: index 8 turns the right arrow off, and stepping back to 7 turns it
  // on. With a single car both arrows are off.
  arrow(RButton.Get(), rightArrow.Get(), currentCar == last);
  arrow(LButton.Get(), leftarrow.Get(), currentCar == 0);

  for (int i = 0; i < static_cast<int>(Cars.size()); ++i) {
    cabin::SceneObject* car = Cars[static_cast<size_t>(i)].Get();
    if (!car) continue;
    if (i != currentCar) {
      car->SetActive(false);
      continue;
    }
    car->SetActive(true);
    ShowCar(*car);
  }

  // The icon points are looked up by name, so this comes after the loop, when the newly shown car
  // is active and the others have been switched off.
  if (Targetter* icon = hazar.Get()) {
    icon->WorldObject = cabin::Find(ObjectName::HazarIconPoint);
    if (icon->UI_Element)
      if (auto* button = icon->UI_Element->gameObject().GetComponent<cabin::Button>())
        button->onClick.AddListener([self = cabin::Ref<MenuEngine>(this)] {
          if (MenuEngine* m = self.Get()) m->Hazardous();
        });
  }
  if (Targetter* icon = ligh.Get()) {
    icon->WorldObject = cabin::Find(ObjectName::LightsIcon);
    if (icon->UI_Element)
      if (auto* button = icon->UI_Element->gameObject().GetComponent<cabin::Button>())
        button->onClick.AddListener([self = cabin::Ref<MenuEngine>(this)] {
          if (MenuEngine* m = self.Get()) m->Lighters();
        });
  }
  if (Targetter* icon = sunr.Get()) icon->WorldObject = cabin::Find(ObjectName::SunRoofPoint);
  // The roof control takes the shown car's roof by itself (it looks for the car tagged Player).
  gameObject().SendMessage(Message::ShownCarChanged);
}

// Refreshes the texts, bars and button picture that depend on the shown car, along with the
// members that UnlockPlay and BuyCar use. Update also calls it after a change of language, so
// running it again for the same car must do no harm.
void MenuEngine::ShowCar(cabin::SceneObject& car) {
  // Records the text version being written; if this were left out, Update would see a mismatch and
  // redraw the car every frame.
  carTextsLanguage_ = GameTexts::version();
  const MenuCar* record = car.GetComponent<MenuCar>();
  const MenuCar none;
  if (!record) record = &none;
  CarPrice = record->Price;
  CarName = record->Name;
  cardiaprice = record->diamondprice;
  SetText(CarNameUI, record->Name);
  // A bar disables itself on reaching its target, so a new value needs the bar enabled again or it
  // would not move.
  if (MenuBar* bar = TS.Get()) {
    bar->Val = record->TS;
    bar->SetEnabled(true);
  }
  if (MenuBar* bar = Ac.Get()) {
    bar->Val = record->Acc;
    bar->SetEnabled(true);
  }
  SetText(TSFigure, MenuText::Float(record->TS) + " km/h");
  // An acceleration of 20 gives 100 / 20, shown as 5.0. The test keeps a zero figure from being
  // divided by.
  if (record->Acc > 0.0f)
    SetText(AcFigure, MenuText::Tenths(100.0f / record->Acc) + GameTexts::Get("garage.seconds"));
  SetText(CarPriceUI, MenuText::Price(CarPrice));
  SetText(carDiaPriceUI, MenuText::Price(cardiaprice));

  // Ownership is the presence of the car's key; the value stored under it is not read.
  if (ProfileStore::HasKey(ProfileStore::CarKey(currentCar))) {
    if (cabin::RawImage* picture = PlayUnlock.Get()) picture->texture = playtexture;
    hascar = true;
    SetText(raceunlocktext, GameTexts::Get("garage.race"));
    // Only an owned car is remembered, so browsing past a locked one does not change which car the
    // next visit opens with.
    ProfileStore::SetInt(ProfileKey::CurrentCar, currentCar);
    SetShown(UnlockBand, false);
    SetSpecialCheck(true);
    return;
  }
  if (cabin::RawImage* picture = PlayUnlock.Get()) picture->texture = unlocktexture;
  hascar = false;
  SetText(raceunlocktext, GameTexts::Get("garage.unlock"));
  LockedCar(currentCar);
}

// The three earned cars stop the play button from taking taps, which keeps the buy pop-up from
// opening for them, and show a message on how to earn them. Other cars stay buyable and hide the
// band.
void MenuEngine::LockedCar(int index) {
  switch (index) {
    case kMuscleCar:
      SetSpecialCheck(false);
      SetShown(UnlockBand, true);
      // With 379.5 km driven the message shows 120.5 still to go.
      SetText(UnlockMsg, GameTexts::Get("garage.car7.before") +
                             MenuText::Float(500.0f - ProfileStore::GetFloat(ProfileKey::Driven)) +
                             GameTexts::Get("garage.car7.after"));
      break;
    case kOldFashionCar:
      SetSpecialCheck(false);
      SetShown(UnlockBand, true);
      // The count is widened to 64 bits before the subtraction, so no stored value can overflow
      // it. With 640 passes the message shows 360.
      SetText(UnlockMsg,
              GameTexts::Get("garage.car6.before") +
                  MenuText::Int(1000 - static_cast<int64_t>(ProfileStore::GetInt(ProfileKey::Pass))) +
                  GameTexts::Get("garage.car6.after"));
      break;
    case kTimeMachine:
      SetSpecialCheck(false);
      SetShown(UnlockBand, true);
      SetText(UnlockMsg, GameTexts::Get("garage.car8"));
      break;
    default:
      SetSpecialCheck(true);
      SetShown(UnlockBand, false);
      break;
  }
}

// GarageKeys::Enter reads the same flag, so this one switch governs both taps and the Return key.
void MenuEngine::SetSpecialCheck(bool receivesTaps) {
  if (cabin::SceneObject* area = cabin::Find(ObjectName::SpecialCheck))
    if (auto* image = area->GetComponent<cabin::Image>()) image->raycastTarget = receivesTaps;
}

void MenuEngine::UnlockPlay() {
  ADManager::Instance().ShowYS();
  if (hascar) {
    SetShown(CityPanel, true);
    return;
  }
  ADManager::Instance().ShowYS();
  SetShown(buypop, true);
  SetText(ptspricebuy, MenuText::Int(CarPrice));
  SetText(diapricebuy, MenuText::Int(cardiaprice));
}

// Method 0 pays with diamonds and any other value with budget. A balance equal to the price is
// enough: 4200 against 4200 leaves 0. A smaller one opens the funds notice and returns before
// anything is stored, with the buy pop-up still open behind it.
void MenuEngine::BuyCar(int method) {
  if (method != 0) {
    if (PlayerBudget < CarPrice) {
      SetShown(insfunds, true);
      printbudget();
      return;
    }
    ProfileStore::SetInt(ProfileKey::Budget, PlayerBudget - CarPrice);
    SetText(PlayerBudgetUI, MenuText::Int(ProfileStore::GetInt(ProfileKey::Budget)));
  } else {
    if (Playerdiamond < cardiaprice) {
      SetShown(insfunds, true);
      printbudget();
      return;
    }
    ProfileStore::SetInt(ProfileKey::Dias, Playerdiamond - cardiaprice);
    SetText(PlayerDiaUI, MenuText::Int(ProfileStore::GetInt(ProfileKey::Dias)));
  }
  cabin::Log("garage: bought car " + std::to_string(currentCar) +
             (method != 0 ? " for budget" : " for diamonds"));
  ProfileStore::SetInt(ProfileStore::CarKey(currentCar), 1);
  // Must follow the write of the car's key: ShowCar then finds the car owned, turns the unlock
  // button into the race button and stores it as the current car.
  ChangeCar(0);
  SetShown(buypop, false);
  // Brings the balance members down to what was stored, so the next purchase is checked against
  // the reduced amount.
  printbudget();
}

void MenuEngine::CloseBuyPop() { SetShown(buypop, false); }

void MenuEngine::CloseInfFund() { SetShown(insfunds, false); }

// Opening a panel stops the menu camera; closing one restarts it only if neither of the other two
// is visible. Closing the options while the shop is still open, for example, leaves the camera
// stopped.
void MenuEngine::TogglePanel(cabin::SceneObject* panel, cabin::SceneObject* otherA,
                             cabin::SceneObject* otherB, bool advert) {
  if (advert) ADManager::Instance().ShowYS();
  if (!panel) return;
  OrbitCamera* camera = corb.Get();
  if (ActiveInScene(panel)) {
    panel->SetActive(false);
    if (camera && !ActiveInScene(otherA) && !ActiveInScene(otherB)) camera->Work = true;
  } else {
    panel->SetActive(true);
    if (camera) camera->Work = false;
  }
}

void MenuEngine::ToggleOptions() { TogglePanel(Options.Get(), CityPanel.Get(), ShopMenu.Get(), true); }

void MenuEngine::ToggleCityPanel() { TogglePanel(CityPanel.Get(), Options.Get(), ShopMenu.Get(), true); }

void MenuEngine::ShopToggle() { TogglePanel(ShopMenu.Get(), Options.Get(), CityPanel.Get(), false); }

// Does not go through TogglePanel, so this panel neither stops the camera nor counts when another
// panel closes.
void MenuEngine::ToggleHaarders() {
  if (cabin::SceneObject* panel = hazarders.Get()) panel->SetActive(!panel->activeSelf());
}

// The load goes to the loading scene by index, so the scene to play is written to the profile
// first.
void MenuEngine::LoadDrive() {
  ProfileStore::SetString(ProfileKey::LName, SceneName::PlayScene);
  cabin::SceneManager::Load(SceneName::kLoadingIndex);
}

void MenuEngine::StartGame() {
  ADManager::Instance().ShowYS();
  // Removing the stored distance is what separates a new drive from continueGame, which keeps it.
  // Start also uses this key to decide whether to show the continue button.
  ProfileStore::DeleteKey(ProfileKey::drived);
  LoadDrive();
}

void MenuEngine::continueGame() { LoadDrive(); }

void MenuEngine::AddGema() {
  ADManager::Instance().ShowVideo("Gema", std::string(ObjectName::MainCanvas),
                                  std::string(Message::GiftGema));
}

void MenuEngine::AddPots() {
  ADManager::Instance().ShowVideo("Pots", std::string(ObjectName::MainCanvas),
                                  std::string(Message::GiftPots));
}

void MenuEngine::GiftGema() {
  ProfileStore::AddInt(ProfileKey::Dias, 1);
  printbudget();
}

// Adds to the stored amount and then reloads. Raising only the member would be undone by the next
// printbudget.
void MenuEngine::GiftPots() {
  ProfileStore::AddInt(ProfileKey::Budget, 500);
  printbudget();
}

namespace {

// Searches by tag on each call instead of keeping a pointer, because the shown car changes with
// ChangeCar.
FlashMain* ShownCarFeatures() {
  cabin::SceneObject* car = cabin::FindWithTag(Tag::Player);
  return car ? car->GetComponent<FlashMain>() : nullptr;
}

}  // namespace

void MenuEngine::Hazardous() {
  if (FlashMain* features = ShownCarFeatures()) features->ToggleFlashes();
}

void MenuEngine::Lighters() {
  FlashMain* features = ShownCarFeatures();
  if (!features) return;
  features->ToggleLights();
  // Read after the toggle, so the camera swings to the front view only if the headlights now
  // report open; otherwise the view stays where it is.
  const Farlar* heads = features->myheads.Get();
  if (heads && heads->open)
    if (OrbitCamera* camera = corb.Get()) {
      camera->mouseX = kFrontYaw;
      camera->mouseY = kFrontPitch;
    }
}

void MenuEngine::OpenLink(const std::string& url) { cabin::Services::browser().Open(url); }

void MenuEngine::facebook() { OpenLink(SocialLinks::Get().facebook); }

void MenuEngine::instagram() { OpenLink(SocialLinks::Get().instagram); }

void MenuEngine::Youtube() { OpenLink(SocialLinks::Get().youtube); }

void MenuEngine::Market() { OpenLink(SocialLinks::Get().market()); }

// Raises a flag that Update clears after half a second, resetting the timer for the next use.
void MenuEngine::PaintCovering() { paintcover = true; }

void MenuEngine::AskErase() { SetShown(erasepop, true); }

void MenuEngine::EraseProfile() {
  cabin::Log("garage: the player erased the whole profile");
  ProfileStore::DeleteAll();
  SetShown(erasepop, false);
  // The garage shows what an empty profile means: the first start again.
  cabin::SceneManager::Load(SceneName::MainMenu);
}

void MenuEngine::KeepProfile() { SetShown(erasepop, false); }

void MenuEngine::Update() {
  // One stray key press must not lose every car and balance: the key only asks.
  if (cabin::Input::GetKeyDown(cabin::Key::J)) AskErase();
  if (paintcover) {
    painttime -= cabin::Time::deltaTime();
    // The negated comparison also ends the timer if the value is ever not a number, which a plain
    // <= 0 test would miss.
    if (!(painttime > 0.0f)) {
      paintcover = false;
      painttime = 0.5f;
    }
  }
  statistics_.FollowLanguage();
  // The shown car's texts are written when it is shown; another language writes them again.
  if (carTextsLanguage_ != GameTexts::version() && currentCar >= 0 &&
      currentCar < static_cast<int>(Cars.size()))
    if (cabin::SceneObject* car = Cars[static_cast<size_t>(currentCar)].Get()) ShowCar(*car);
}

// Each wait hands control back to the game for a second. Labels, stored values and the services
// component are therefore fetched after the wait that precedes their use, not held across it.
cabin::Routine MenuEngine::statuswriter() {
  const GameServiceIds& ids = GameServiceIds::Get();
  co_await cabin::Seconds{1.0f};
  const int32_t passes = ProfileStore::GetInt(ProfileKey::Pass);
  statistics_.Fill(StatisticLines::kPasses, dangerpass.Get(), MenuText::Int(passes));
  if (playservicemenu* s = Services(gameObject()))
    s->AddScoreToLeaderboard(ids.leaderboard_dangerous_pass, passes);
  co_await cabin::Seconds{1.0f};
  const int32_t points = ProfileStore::GetInt(ProfileKey::PointTotal);
  statistics_.Fill(StatisticLines::kPoints, pointearned.Get(), MenuText::Int(points));
  if (playservicemenu* s = Services(gameObject()))
    s->AddScoreToLeaderboard(ids.leaderboard_point_earned, points);
  co_await cabin::Seconds{1.0f};
  // A stored 3725 divided by 60 is about 62.08, which is written as 62.
  const int64_t minutes = static_cast<int64_t>(std::floor(ProfileStore::GetFloat(ProfileKey::RHour) / 60.0f));
  statistics_.Fill(StatisticLines::kRadio, radiolisten.Get(), MenuText::Int(minutes));
  co_await cabin::Seconds{1.0f};
  const float km = ProfileStore::GetFloat(ProfileKey::Driven);
  statistics_.Fill(StatisticLines::kDriven, driven.Get(), MenuText::Float(km));
  // The label keeps the fraction but the leaderboard takes whole kilometres: 379.5 is sent as 379.
  if (playservicemenu* s = Services(gameObject()))
    s->AddScoreToLeaderboard(ids.leaderboard_driven_by, static_cast<int64_t>(std::floor(km)));
}
