/*
 * Ties the pause menu, the crash screen and the resume countdown together. Part of the state lives
 * in the screens themselves: whether the menu or the crash screen is active decides what a toggle
 * or a frame does, while pauseBreaking and pausetimer carry the countdown. pauseToggle, Crashed
 * and ContinueWithDia change that state and tell HudClock, Update advances the offer ring and the
 * digits, and both a closed menu and a continued crash go through ShowCountdown. Start looks up
 * the road, car, banner and points that the rest reads; a missing road leaves its figures blank or
 * at 0.
 */
#include "cockpit/RadioHudControls.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

#include "ads/ADManager.h"
#include "ads/BannerAd.h"
#include "cabin/Log.h"
#include "cabin/Scene.h"
#include "cabin/Time.h"
#include "cabin/audio/AudioSource.h"
#include "cabin/render/Camera.h"
#include "cabin/ui/Button.h"
#include "cabin/ui/Graphic.h"
#include "cabin/ui/Image.h"
#include "cabin/ui/RawImage.h"
#include "cabin/ui/Text.h"
#include "cockpit/ChamRotator.h"
#include "cockpit/HudClock.h"
#include "cockpit/HudStats.h"
#include "radio/HudnRadio.h"
#include "road/GameTexts.h"
#include "road/ProfileStore.h"
#include "road/RoadEngine.h"
#include "road/RoadEnv.h"
#include "road/SceneContract.h"
#include "scoring/PointCollector.h"
#include "traffic/AIC.h"
#include "vehicle/PathFollover.h"

namespace {

constexpr float kCountdownSeconds = 3.0f;
constexpr float kOfferSeconds = 5.0f;
const cabin::Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const cabin::Vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};

void Show(const cabin::Ref<cabin::SceneObject>& object, bool shown) {
  // A reference that yields no object is skipped, so callers need no check of their own for
  // unwired parts.
  if (cabin::SceneObject* o = object.Get()) o->SetActive(shown);
}

bool Shown(const cabin::Ref<cabin::SceneObject>& object) {
  const cabin::SceneObject* o = object.Get();
  return o && o->activeSelf();
}

// The menus' labels are written in place: a label whose text has room (the builder reserves it)
// takes a new line without allocating, so a crash or a pause costs the drive's frame nothing.
void AppendNumber(std::string& out, long long value) {
  // The longest long long takes 20 characters with its sign, so the buffer always suffices and the
  // error code needs no check.
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  out.append(buffer, end);
}

// Shortest form that reads back as the same float: 12 stays "12", 12.5 stays "12.5".
void AppendShortFloat(std::string& out, float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (result.ec == std::errc())
    out.append(buffer, result.ptr);
  else
    out.push_back('0');
}

// Whole numbers in decimal.
void SetNumber(const cabin::Ref<cabin::Text>& label, long long value) {
  if (cabin::Text* t = label.Get()) {
    t->text.clear();
    AppendNumber(t->text, value);
  }
}

// The continue button's label is its first child, the diamond icon that child's first child.
void TintContinueButton(cabin::Button& button, const cabin::Vec4& colour) {
  cabin::Transform& root = button.transform();
  if (root.childCount() == 0) return;
  cabin::Transform* label = root.GetChild(0);
  if (auto* g = label->gameObject().GetComponent<cabin::Graphic>()) g->color = colour;
  if (label->childCount() == 0) return;
  if (auto* g = label->GetChild(0)->gameObject().GetComponent<cabin::Graphic>()) g->color = colour;
}

}  // namespace

// Other components reach these by name on "Canvas" (the diamond pick-up, scene bindings).
void RadioHudControls::Awake() {
  OnMessage(Message::pauseToggle, [this](const cabin::MessageArg&) { pauseToggle(); });
  OnMessage(Message::CruiseControl, [this](const cabin::MessageArg&) { CruiseControl(); });
  OnMessage(Message::DiamondShow, [this](const cabin::MessageArg&) { DiamondShow(); });
  // The desktop keys Tab, V and the arrows in seat mode.
  OnMessage(Message::Toggle, [this](const cabin::MessageArg&) { Toggle(); });
  OnMessage(Message::SeatModeToggle, [this](const cabin::MessageArg&) { SeatModeToggle(); });
  OnMessage(Message::MoveSeat, [this](const cabin::MessageArg& a) {
    if (const int* x = std::get_if<int>(&a)) MoveSeat(*x);
  });
  OnMessage(Message::ReleaseSeat, [this](const cabin::MessageArg&) { ReleaseSeat(); });
}

// --- scene start ---

void RadioHudControls::Start() {
  // Must come before FindSceneParts, which hands the finished anchor to the look-around as its
  // MyCam.
  MakeSeatAnchor();
  FindSceneParts();
  // A drive reloaded from the crash screen or the pause menu still carries that screen's sound
  // hold; this releases it.
  HudClock::SceneStarted();
  QualitySey();
}

void RadioHudControls::MakeSeatAnchor() {
  cabin::Camera* camera = cabin::Camera::main();
  if (!camera) {
    cabin::Log("RadioHudControls: no main camera; seat mode and the look-around have nothing to move");
    return;
  }
  cabin::Transform& eye = camera->transform();
  cabin::Transform* above = eye.parent();
  cabin::SceneObject& anchor = cabin::CreateObject("SeatAnchor", above ? &above->gameObject() : nullptr);
  // The anchor is zeroed under the camera's old parent before the camera moves beneath it, so
  // offsets applied to it later count from 0. Without a parent the anchor becomes a root object.
  anchor.transform().SetLocalPosition(cabin::Vec3(0.0f));
  anchor.transform().SetLocalEulerAngles(cabin::Vec3(0.0f));
  eye.SetParent(&anchor.transform(), true);
  CamPar = &anchor;
}

void RadioHudControls::FindSceneParts() {
  if (cabin::SceneObject* rota = cabin::Find(ObjectName::CamRota))
    if (auto* look = rota->GetComponent<ChamRotator>()) look->MyCam = CamPar;
  // Without "AdObj" (a drive started on its own) every banner step is skipped.
  if (cabin::SceneObject* ads = cabin::Find(ObjectName::AdObj)) mybanner = ads->GetComponent<BannerAd>();
  if (cabin::SceneObject* player = cabin::FindWithTag(Tag::Player)) {
    car_ = player->GetComponent<PathFollover>();
    myRadioController = player->GetComponent<HudnRadio>();
  }
  if (!car_) cabin::Log("RadioHudControls: no player car (tag \"Player\" with a PathFollover)");
  if (cabin::SceneObject* cruise = cabin::Find(ObjectName::CarCruiseObject))
    CruiseCarIcon = cruise->GetComponent<cabin::RawImage>();
  if (cabin::SceneObject* road = cabin::Find(ObjectName::RoadEngine))
    road_ = road->GetComponent<RoadEngine>();
  if (!road_) cabin::Log("RadioHudControls: no \"RoadEngine\"; the menus show no drive figures");
  points_ = GetComponent<PointCollector>();
}

// --- each frame ---

void RadioHudControls::Update() {
  const float real = cabin::Time::unscaledDeltaTime();
  CrashOfferStep(real);
  // The side panel is the one step on game time; the others get real time because they have to run
  // while the clock is held.
  SidePanelStep(cabin::Time::deltaTime());
  SeatStep(real);
  CountdownStep(real);
}

void RadioHudControls::CrashOfferStep(float realDt) {
  if (!Shown(CrashScreen)) return;
  cabin::Image* ring = CountImg.Get();
  // A full ring loses realDt / 5 each frame, so at 60 frames a second it drops by 1/300 and is
  // empty after five seconds. Without a ring, or with one that starts at 0, the offer closes at
  // once.
  if (ring && ring->fillAmount > 0.0f) {
    ring->fillAmount -= realDt / kOfferSeconds;
    return;
  }
  // Reached on every later frame while the crash screen stays up, so CloseOffer has to be harmless
  // when repeated.
  CloseOffer();
}

void RadioHudControls::CloseOffer() {
  if (cabin::Image* ring = CountImg.Get()) ring->fillAmount = 0.0f;
  if (cabin::Button* button = CountinueBut.Get()) {
    button->SetInteractable(false);
    TintContinueButton(*button, kGrey);
  }
}

void RadioHudControls::CountdownStep(float realDt) {
  if (!pauseBreaking) return;
  if (pausetimer > 0.0f) {
    pausetimer -= realDt;
    // Rounds up to the digit a person would count: 2.98 seconds left gives floor(3.98) = 3, and
    // 1.5 gives 2. The last step usually takes the timer just below 0, which gives 0; the test for
    // a positive digit keeps that one from ticking.
    const int shown = static_cast<int>(std::floor(pausetimer + 1.0f));
    if (shown != shownCount_ && shown > 0) TickSound();
    shownCount_ = shown;
    SetNumber(ctText, shown);
    if (BannerShown()) BannerDestroy(false, false);
    return;
  }
  Show(CountImage, false);
  pauseBreaking = false;
  // Refilled here, so countdownLeft() reads 3 and not 0 after a finished countdown.
  pausetimer = kCountdownSeconds;
  HudClock::Resume();
}

void RadioHudControls::TickSound() {
  if (ProfileStore::GetInt(ProfileKey::Mute) == 1) return;
  if (cabin::AudioSource* tick = countdownTick.Get()) tick->Play();
}

// --- pause ---

void RadioHudControls::pauseToggle() {
  // The crash screen covers the pause button; the keyboard's and the gamepad's pause, which reach
  // here too, must not open the pause menu over it either.
  if (crashScreenShown()) return;
  // Stands before the branch, so it runs both when the menu opens and when it closes.
  ADManager::Instance().ShowPause();
  if (!Shown(PauseMenu)) {
    BannerLoadIfIdle();
    WriteStats();
    // The menu can open while a countdown is still running. Stopping it, refilling the timer and
    // hiding the digits make the next resume count a full three seconds, and HudClock::Pause swaps
    // the countdown's hold for the menu's.
    pausetimer = kCountdownSeconds;
    pauseBreaking = false;
    Show(CountImage, false);
    Show(PauseMenu, true);
    HudClock::Pause();
    ++HudStats::pauses;
    return;
  }
  // Seat mode may still be on when the menu closes, so its flag, arrows and icon are reset here
  // together with its hold.
  if (SeatToggle) {
    SeatToggle = false;
    Show(SeatHud, false);
    if (cabin::RawImage* icon = seatImage.Get()) icon->color = kWhite;
    // Seat mode's own hold goes; the countdown's keeps the game still until it is over.
    HudClock::LeaveSeatMode();
  }
  ShowCountdown();
  Show(PauseMenu, false);
  if (BannerShown())
    BannerDestroy(true, false);
  else
    BannerNoLongerWanted();
}

void RadioHudControls::ShowCountdown() {
  Show(CountImage, true);
  pauseBreaking = true;
  HudClock::Countdown();
}

bool RadioHudControls::paused() const { return Shown(PauseMenu); }
bool RadioHudControls::crashScreenShown() const { return Shown(CrashScreen); }

bool RadioHudControls::continueOffered() const {
  const cabin::Button* button = CountinueBut.Get();
  return crashScreenShown() && button && button->interactable();
}

// --- crash ---

void RadioHudControls::Crashed() {
  ADManager::Instance().ShowDie();
  ++HudStats::crashes;
  HudClock::Crash();
  Show(CrashScreen, true);
  FillCrashTexts();
  // Without this key a restart begins at the start city; ContinueWithDia writes it again from the
  // current distance.
  ProfileStore::DeleteKey(ProfileKey::drived);

  cabin::Button* button = CountinueBut.Get();
  cabin::Image* ring = CountImg.Get();
  const bool offer = ProfileStore::GetInt(ProfileKey::Dias) > 0;
  if (button) {
    button->SetInteractable(offer);
    TintContinueButton(*button, offer ? kWhite : kGrey);
  }
  // With no diamond the ring starts empty, so CrashOfferStep finds the offer already over on its
  // first frame and keeps the button grey.
  if (ring) ring->fillAmount = offer ? 1.0f : 0.0f;
}

void RadioHudControls::FillCrashTexts() {
  const auto text = [this](size_t i) {
    // Past the end of the list this yields an empty reference, which the writers skip, so a
    // shorter list only leaves lines unwritten.
    return i < crashTexts.size() ? crashTexts[i] : cabin::Ref<cabin::Text>();
  };
  SetNumber(text(0), ProfileStore::GetInt(ProfileKey::Dias));
  WriteNextCityLine(text(1));
  SetNumber(text(2), WholeKilometres());
  SetNumber(text(3), DrivePoints());
}

void RadioHudControls::ContinueWithDia() {
  ++HudStats::continues;
  RoadEngine* road = road_.Get();
  // Crashed deleted this key, so the distance is stored again for the drive that goes on.
  ProfileStore::SetFloat(ProfileKey::drived, road ? road->mydistance : 0.0f);
  ProfileStore::AddInt(ProfileKey::Dias, -1);
  if (road) {
    cabin::SceneObject* current = road->CurrentRoad.Get();
    // Bounded by both the limit and the list: a limit of 12 with 8 entries visits 8, and a limit
    // of 0 visits none.
    const int inUse = std::min<int>(road->CarLimit, static_cast<int>(road->TrafficCars.size()));
    for (int i = 0; i < inUse; ++i) {
      cabin::SceneObject* object = road->TrafficCars[static_cast<size_t>(i)].Get();
      AIC* car = object ? object->GetComponent<AIC>() : nullptr;
      if (!car || !current) continue;
      const GetPath* on = car->myRoad.Get();
      // Only cars whose path belongs to the road piece now being driven jump forward; cars on
      // other pieces keep their place.
      if (on && &on->gameObject() == current) car->JumpForward();
    }
    // The current road's Kaza object is hidden if it is showing, so it does not remain when the
    // drive resumes.
    if (const RoadEnv* env = current ? current->GetComponent<RoadEnv>() : nullptr)
      if (cabin::SceneObject* kaza = env->Kaza.Get(); kaza && kaza->activeSelf()) kaza->SetActive(false);
  }
  Show(CrashScreen, false);
  // Set explicitly because a crash may come in a drive that was never paused, where the timer is
  // still at its initial 0 and the countdown would end at once.
  pausetimer = kCountdownSeconds;
  ShowCountdown();
}

// --- figures ---

void RadioHudControls::WriteStats() {
  SetNumber(playerDias, ProfileStore::GetInt(ProfileKey::Dias));
  if (cabin::Text* budget = PlayerPoint.Get()) {
    budget->text.clear();
    AppendNumber(budget->text, ProfileStore::GetInt(ProfileKey::Budget));
    budget->text.append(GameTexts::Get("hud.points"));
  }
  WriteNextCityLine(nextcitykm);
  SetNumber(drivenkm, WholeKilometres());
  SetNumber(earnedPoints, DrivePoints());
}

long long RadioHudControls::WholeKilometres() const {
  const RoadEngine* road = road_.Get();
  // Rounds down, so 12.9 km driven shows as 12.
  return road ? static_cast<long long>(std::floor(road->mydistance)) : 0;
}

void RadioHudControls::WriteNextCityLine(const cabin::Ref<cabin::Text>& label) const {
  cabin::Text* t = label.Get();
  if (!t) return;
  // Cleared before the checks, so a missing road or a city index outside either list leaves an
  // empty line and not an old one.
  t->text.clear();
  const RoadEngine* road = road_.Get();
  if (!road || road->CityNumber < 0) return;
  const auto city = static_cast<size_t>(road->CityNumber);
  if (city >= road->Cities.size() || city >= road->Distances.size()) return;
  t->text.append(road->Cities[city]);
  t->text.append(" : ");
  // Subtracts the whole kilometres, not the exact distance, so this line agrees with the driven
  // figure: a city at 30.5 with 12.9 driven shows 18.5 beside a driven 12.
  AppendShortFloat(t->text, road->Distances[city] - static_cast<float>(WholeKilometres()));
  t->text.append(" km");
}

long long RadioHudControls::DrivePoints() const {
  const RoadEngine* road = road_.Get();
  const PointCollector* passes = points_.Get();
  // The drive's points are kept in two places, the road's total and the collector on this object;
  // whichever is missing counts as 0.
  return (road ? road->totalPTS : 0) + (passes ? passes->totalPoint : 0);
}

void RadioHudControls::DiamondShow() { Show(DiamondUI, true); }

// --- leaving ---

void RadioHudControls::returntomenu() {
  ADManager::Instance().ShowYS();
  if (BannerShown()) BannerDestroy(false, true);
  HudClock::Leave();
  // Written before the load because the loading scene takes its destination from this key.
  ProfileStore::SetString(ProfileKey::LName, SceneName::MainMenu);
  cabin::SceneManager::Load(SceneName::kLoadingIndex);
}

// "LName" still names the drive, so the loading scene brings it back; where it starts is the road
// session's choice from "drived" (gone after a crash, so the drive starts again from its start city).
void RadioHudControls::Restart() {
  ++HudStats::restarts;
  HudClock::Leave();
  cabin::SceneManager::Load(SceneName::kLoadingIndex);
}

// --- banner ---

void RadioHudControls::BannerLoadIfIdle() {
  BannerAd* banner = mybanner.Get();
  // A banner already there or still being requested is left alone, so opening the menu repeatedly
  // starts no second request.
  if (banner && !banner->HasAd && !banner->requesting) banner->LoadBannerAd();
}

void RadioHudControls::BannerDestroy(bool clearOnMenu, bool clearHasAd) {
  BannerAd* banner = mybanner.Get();
  if (!banner) return;
  banner->DestroyBanner();
  if (clearOnMenu) banner->OnMenu = false;
  if (clearHasAd) banner->HasAd = false;
}

bool RadioHudControls::BannerShown() const {
  const BannerAd* banner = mybanner.Get();
  return banner && banner->HasAd;
}

// The menu closed while a banner was still loading: it must not stay over the drive when it arrives.
void RadioHudControls::BannerNoLongerWanted() {
  if (BannerAd* banner = mybanner.Get()) banner->OnMenu = false;
}
