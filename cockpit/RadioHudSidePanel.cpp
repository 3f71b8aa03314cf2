// RadioHudControls, continued: the side panel, cruise control, seat mode, the radio buttons and the
// lighting that follows the quality level. They share the controller's fields, so they are its
// operations; this file keeps them apart from the pause and crash screens.
#include <algorithm>

#include "ads/ADManager.h"
#include "cabin/Scene.h"
#include "cabin/render/Camera.h"
#include "cabin/render/ColorGrading.h"
#include "cabin/render/RenderSettings.h"
#include "cabin/ui/Image.h"
#include "cabin/ui/RawImage.h"
#include "cabin/ui/RectTransform.h"
#include "cockpit/HeightChanger.h"
#include "cockpit/HudButtonRotator.h"
#include "cockpit/HudClock.h"
#include "cockpit/RadioHudControls.h"
#include "cockpit/WidthChanger.h"
#include "radio/HudnRadio.h"
#include "road/GameQuality.h"
#include "scenes/ui/UiStyle.h"
#include "scoring/ScoringStats.h"
#include "vehicle/PathFollover.h"

namespace {
constexpr float kCruiseOff = 10.0f;  // the car's speed floor while cruise control is off
constexpr float kAutoHideSeconds = 10.0f;
constexpr float kGaugeLead = 0.2f;  // the gauge runs empty this long before the panel folds
constexpr float kOpenWidth = 341.0f;
constexpr float kOpenHeight = 281.0f;
constexpr float kClosedWidth = 104.0f;
constexpr float kStripHeight = 67.0f;
constexpr float kSeatReach = 0.05f;  // the seat moves this far either way from where it started
constexpr float kSeatSpeed = 0.05f;  // per second of real time

void Show(const cabin::Ref<cabin::SceneObject>& object, bool shown) {
  if (cabin::SceneObject* o = object.Get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

template <typename Animator>
void Animate(const cabin::Ref<Animator>& animator, float target) {
  if (Animator* a = animator.Get()) {
    a->TargetVal = target;
    a->SetEnabled(true);
  }
}

void Tint(const cabin::Ref<cabin::RawImage>& icon, bool on) {
  if (cabin::RawImage* image = icon.Get()) image->color = UiStyle::IconColour(on);
}
}  // namespace

bool RadioHudControls::RadioOn() const {
  const HudnRadio* radio = myRadioController.Get();
  return radio && radio->RadioOpen;
}

void RadioHudControls::ShowStationButtons(bool shown) {
  if (cabin::RectTransform* buttons = SlidingButtons.Get()) Show(&buttons->gameObject(), shown);
}

void RadioHudControls::Toggle() {
  HudButtonRotator* arrow = ToggleButton.Get();
  if (!open || Sleep) {
    open = true;
    Sleep = false;
    Timer = kAutoHideSeconds;
    if (arrow) {
      arrow->Reverse = true;
      arrow->SetEnabled(true);
    }
    Show(ToggleItems, true);
    Show(ToggleSleepers, true);
    Animate(BackGroundWidth, kOpenWidth);
    Animate(BackGroundHeight, kOpenHeight);
  } else if (RadioOn()) {
    Sleeper();
  } else {
    if (arrow) {
      arrow->Open = true;
      arrow->Up = false;
      arrow->Reverse = false;
      arrow->SetEnabled(true);
    }
    Show(ToggleItems, false);
    Show(ToggleSleepers, false);
    open = false;
    Animate(BackGroundHeight, kStripHeight);
    Animate(BackGroundWidth, kClosedWidth);
    if (cabin::Image* gauge = HudTimerUI.Get()) gauge->fillAmount = 0.0f;
    if (SeatToggle) SeatModeToggle();
  }
}

void RadioHudControls::Sleeper() {
  Timer = 0.0f;
  Sleep = true;
  if (HudButtonRotator* arrow = ToggleButton.Get()) {
    arrow->Open = false;
    arrow->Reverse = false;
    arrow->Up = true;
    arrow->SetEnabled(true);
  }
  Show(ToggleSleepers, false);
  Animate(BackGroundHeight, kStripHeight);
  Animate(BackGroundWidth, kOpenWidth);
}

// The side panel's auto-hide timer (scaled time, so it stands still in the menus and in seat mode).
void RadioHudControls::SidePanelStep(float dt) {
  // The drive's figures count the seconds cruise control is on.
  if (const PathFollover* car = car_.Get(); car && car->MinSpeed != kCruiseOff)
    ScoringStats::cruiseOnSeconds += dt;
  if (!open) return;
  if (Timer > 0.0f) {
    Timer -= dt;
    // The gauge cannot show less than empty.
    if (cabin::Image* gauge = HudTimerUI.Get())
      gauge->fillAmount = std::clamp((Timer - kGaugeLead) / kAutoHideSeconds, 0.0f, 1.0f);
  } else if (!Sleep) {
    if (RadioOn())
      Sleeper();
    else
      Toggle();
  }
  ShowStationButtons(RadioOn());
  // The radio may also be switched from the keyboard (R), past the panel's button.
  Tint(RadioIcon, RadioOn());
}

void RadioHudControls::RadioToggle() {
  HudnRadio* radio = myRadioController.Get();
  if (!radio) return;
  if (radio->RadioOpen)
    radio->StopRadio();
  else
    radio->PlayRadio();
  // The icon and the station buttons show what the radio did: with no station chosen it stays off.
  Tint(RadioIcon, radio->RadioOpen);
  ShowStationButtons(radio->RadioOpen);
}

void RadioHudControls::NextStation(int x) {
  if (HudnRadio* radio = myRadioController.Get()) radio->NextStation(x);
}

void RadioHudControls::VolumeChanger() {
  if (HudnRadio* radio = myRadioController.Get()) radio->VolumeFixer();
}

// --- seat mode ---

void RadioHudControls::SeatModeToggle() {
  ADManager::Instance().ShowYS();
  if (SeatToggle) {
    SeatToggle = false;
    HudClock::LeaveSeatMode();
    Show(SeatHud, false);
    Tint(seatImage, false);
  } else {
    SeatToggle = true;
    HudClock::SeatMode();
    Show(SeatHud, true);
    Tint(seatImage, true);
  }
}

void RadioHudControls::MoveSeat(int x) {
  MovingSeat = true;
  yon = x;
}

void RadioHudControls::ReleaseSeat() {
  MovingSeat = false;
  yon = 0;
}

// A held seat arrow moves the seat anchor (real time, since seat mode stops the clock).
void RadioHudControls::SeatStep(float realDt) {
  if (!MovingSeat) return;
  const float step = kSeatSpeed * realDt;
  if (yon == -1) seatxPos -= step;
  if (yon == 1) seatxPos += step;
  if (yon == -2) seatyPos -= step;
  if (yon == 2) seatyPos += step;
  seatxPos = std::clamp(seatxPos, -kSeatReach, kSeatReach);
  seatyPos = std::clamp(seatyPos, -kSeatReach, kSeatReach);
  if (cabin::SceneObject* anchor = CamPar.Get())
    anchor->transform().SetLocalPosition({0.0f, seatyPos, seatxPos});
}

// --- cruise control and lighting ---

void RadioHudControls::CruiseControl() {
  PathFollover* car = car_.Get();
  if (!car) return;
  cabin::RawImage* carIcon = CruiseCarIcon.Get();
  cabin::RawImage* menuIcon = CruiseMenuIcon.Get();
  if (car->MinSpeed != kCruiseOff) {
    car->MinSpeed = kCruiseOff;
    if (carIcon) carIcon->SetEnabled(false);
    if (menuIcon) menuIcon->color = UiStyle::kIconOff;
  } else {
    car->MinSpeed = car->Speed;
    if (carIcon) carIcon->SetEnabled(true);
    if (menuIcon) menuIcon->color = UiStyle::kIconOn;
  }
}

void RadioHudControls::QualitySey() {
  const bool high = GameQuality::Tier() >= 2;
  if (cabin::Camera* camera = cabin::Camera::main())
    if (auto* grading = camera->GetComponent<cabin::ColorGrading>()) grading->SetEnabled(high);
  const cabin::Vec4 ambient = high ? efectColor : NonEfectColor;
  cabin::RenderSettings::ambientEquatorColor = ambient;
  cabin::RenderSettings::ambientGroundColor = ambient;
  cabin::RenderSettings::ambientSkyColor = ambient;
}
