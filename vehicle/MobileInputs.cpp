/*
 * Turns pedal, arrow, wheel and tilt input into the steerInput, MotorInput and brakeInput of the
 * player's PathFollover. The pedal handlers write to the car at once, while the arrow handlers
 * only set flags that Update turns into steering frame by frame. ChangeSteer picks which of the
 * three steering sources Update reads, and Start applies the stored choice after looking up the
 * car. Without a car the buttons still light up, but nothing is driven.
 */
#include "vehicle/MobileInputs.h"

#include "ads/ADManager.h"
#include "cabin/Input.h"
#include "cabin/Math.h"
#include "cabin/Scene.h"
#include "cabin/Time.h"
#include "cabin/render/Camera.h"
#include "cabin/ui/Graphic.h"
#include "cabin/ui/RectTransform.h"
#include "menu/StoredOptions.h"
#include "road/SceneContract.h"
#include "vehicle/ButtonPress.h"
#include "vehicle/ButtonRelease.h"
#include "vehicle/PathFollover.h"
#include "vehicle/SteeringWheel.h"

namespace {
const cabin::Vec4 kIconOff{1.0f, 1.0f, 1.0f, 1.0f};
const cabin::Vec4 kIconOn{0.0f, 1.0f, 0.0f, 1.0f};
constexpr float kCruiseOff = 10.0f;  // MinSpeed while cruise control is off
constexpr float kArrowBlend = 5.0f;
constexpr float kTiltGain = 3.0f;  // about 20 degrees of tilt (0.34 g) is full lock

// An icon that is not set, or that has no Graphic, is skipped.
void Light(const cabin::Ref<cabin::SceneObject>& icon, bool on) {
  if (!icon) return;
  if (auto* g = icon->GetComponent<cabin::Graphic>()) g->color = on ? kIconOn : kIconOff;
}
}  // namespace

void MobileInputs::Start() {
  if (cabin::SceneObject* car = cabin::FindWithTag(Tag::Player)) Player = car->GetComponent<PathFollover>();
  ChangeSteer(StoredOptions::Steering());
  sensitivity = StoredOptions::Sens();
}

void MobileInputs::Update() {
  PathFollover* car = Player.Get();
  // While SteerCover is set the car is pushing itself back from the road edge and eases steerInput
  // on its own; writing it here as well would disturb that push.
  if (!car || car->SteerCover) return;
  if (SteerwithWheel) {
    if (SteeringWheel* wheel = mywheel.Get())
      car->steerInput = wheel->wheelAngle / wheel->maximumSteeringAngle;
  } else if (steerAccelerator) {
    // Deliberately not clamped: tilting further than full lock steers harder.
    car->steerInput = cabin::Input::acceleration().x * kTiltGain * StoredOptions::SensGain(sensitivity);
  } else {
    // Left wins while both arrows are held; with neither held the target is 0, so the steering
    // eases back to centre.
    const float target = pressingLeft ? -1.0f : (PressingRight ? 1.0f : 0.0f);
    // The share of the gap closed grows with the frame time: at 60 frames per second it is 5/60,
    // about 8 % per frame.
    car->steerInput = cabin::Lerp(car->steerInput, target, kArrowBlend * cabin::Time::deltaTime());
  }
}

void MobileInputs::LeftPressed() {
  ADManager::Instance().ShowCtrl();
  pressingLeft = true;
  Light(LeftArrow, true);
}

void MobileInputs::RightPressed() {
  ADManager::Instance().ShowCtrl();
  PressingRight = true;
  Light(RightArrow, true);
}

void MobileInputs::LeftReleased() {
  pressingLeft = false;
  Light(LeftArrow, false);
}

void MobileInputs::RightReleased() {
  PressingRight = false;
  Light(RightArrow, false);
}

void MobileInputs::GasPressed() {
  ADManager::Instance().ShowCtrl();
  if (PathFollover* car = Player.Get()) car->MotorInput = 1.0f;
  AnimatePedal(GasPedal, true);
}

void MobileInputs::GasReleased() {
  AnimatePedal(GasPedal, false);
  if (PathFollover* car = Player.Get()) car->MotorInput = 0.0f;
}

void MobileInputs::BrakePressed() {
  ADManager::Instance().ShowCtrl();
  AnimatePedal(BrakePedal, true);
  PathFollover* car = Player.Get();
  if (!car) return;
  car->brakeInput = -1.0f;
  // Any MinSpeed other than 10 means cruise control is on. The check keeps a brake press from
  // sending the message while it is already off.
  if (car->MinSpeed != kCruiseOff) gameObject().SendMessage(Message::CruiseControl);
}

void MobileInputs::BrakeReleased() {
  AnimatePedal(BrakePedal, false);
  if (PathFollover* car = Player.Get()) car->brakeInput = 0.0f;
}

void MobileInputs::AnimatePedal(const cabin::Ref<cabin::SceneObject>& pedal, bool pressed) {
  if (!pedal) return;
  // The two components are enabled in opposition, so a press and a release animation do not work
  // on the same pedal together.
  if (auto* release = pedal->GetComponent<ButtonRelease>()) release->SetEnabled(!pressed);
  if (auto* press = pedal->GetComponent<ButtonPress>()) press->SetEnabled(pressed);
  Light(pedal, pressed);
}

void MobileInputs::ChangeSteer(int method) {
  const bool wheel = method == 1;
  const bool tilt = method == 0;
  if (mywheel && mywheel->UI_Element) mywheel->UI_Element->gameObject().SetActive(wheel);
  if (Arrows) Arrows->SetActive(!wheel && !tilt);
  SteerwithWheel = wheel;
  steerAccelerator = tilt;
  // An arrow held while its buttons disappear would otherwise stay held for good.
  if (!arrowMode()) {
    if (pressingLeft) LeftReleased();
    if (PressingRight) RightReleased();
  }
  MoveBrakePedalTo(tilt ? brakeLeftPos : brakeRightPos);
}

void MobileInputs::MoveBrakePedalTo(const cabin::Ref<cabin::SceneObject>& place) {
  if (!BrakePedal || !place) return;
  auto* pedalRect = BrakePedal->GetComponent<cabin::RectTransform>();
  auto* placeRect = place->GetComponent<cabin::RectTransform>();
  // Anchors and anchored position are measured against the parent, so they are copied only between
  // siblings; otherwise the pedal is put at the marker's world position.
  if (pedalRect && placeRect && BrakePedal->transform().parent() == place->transform().parent()) {
    // Taking over the marker's anchoring keeps the pedal in its corner when the window is resized.
    pedalRect->SetAnchors(placeRect->anchorMin(), placeRect->anchorMax());
    pedalRect->SetPivot(placeRect->pivot());
    pedalRect->SetAnchoredPosition(placeRect->anchoredPosition());
    return;
  }
  BrakePedal->transform().SetPosition(place->transform().position());
}

void MobileInputs::SellektorAc() {
  if (PathFollover* car = Player.Get()) car->Flashing();
}

void MobileInputs::Free() {
  if (cabin::Camera* camera = cabin::Camera::main()) camera->transform().SetParent(nullptr);
}
