// RadioHudControls, continued: the side panel, cruise control, seat mode, the radio buttons and the
// lighting that follows the quality level. They share the controller's fields, so they are its
// operations; this file keeps them apart from the pause and crash screens.
#include "cabin/Scene.h"
#include "cabin/render/Camera.h"
#include "cabin/render/ColorGrading.h"
#include "cabin/render/RenderSettings.h"
#include "cabin/ui/RawImage.h"
#include "cockpit/RadioHudControls.h"
#include "road/GameQuality.h"
#include "vehicle/PathFollover.h"

namespace {
constexpr float kCruiseOff = 10.0f;  // the car's speed floor while cruise control is off
const cabin::Vec4 kIconOff{1.0f, 1.0f, 1.0f, 1.0f};
const cabin::Vec4 kIconOn{0.0f, 1.0f, 0.0f, 1.0f};
}  // namespace

// The side panel's auto-hide timer (scaled time, so it stands still in the menus).
void RadioHudControls::SidePanelStep(float) {}

// A held seat arrow moves the seat anchor (real time, since seat mode stops the clock).
void RadioHudControls::SeatStep(float) {}

void RadioHudControls::CruiseControl() {
  PathFollover* car = car_.Get();
  if (!car) return;
  cabin::RawImage* carIcon = CruiseCarIcon.Get();
  cabin::RawImage* menuIcon = CruiseMenuIcon.Get();
  if (car->MinSpeed != kCruiseOff) {
    car->MinSpeed = kCruiseOff;
    if (carIcon) carIcon->SetEnabled(false);
    if (menuIcon) menuIcon->color = kIconOff;
  } else {
    car->MinSpeed = car->Speed;
    if (carIcon) carIcon->SetEnabled(true);
    if (menuIcon) menuIcon->color = kIconOn;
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
