/*
 * A small state machine that plays one fog change at a time. BeginChange raises the flags of
 * FogChanger, and Step counts timer_ down and calls FogPosiibilty() each time it runs out.
 * FogChanger lowers the flags itself as its density arrives, and Step waits for them before
 * thinning the fog and before it is ready for another change.
 */
#include "ambience/WeatherCue.h"

#include "ambience/FogChanger.h"
#include "cabin/SceneObject.h"
#include "cabin/Time.h"
#include "cabin/render/Light.h"
#include "cabin/render/RenderSettings.h"
#include "road/RoadEngine.h"

void WeatherCue::BeginChange() {
  FogChanger* fog = weather.Get();
  if (!fog || phase_ != Phase::Clear || fog->changing) return;
  // The clear end of this change is what the air looks like now.
  const cabin::Light* sun = fog->sun.Get();
  if (fog->sunset) {
    fog->daycolor = cabin::RenderSettings::fogColor;
    if (sun) fog->sunclear = sun->color;
  } else {
    fog->sunsetcolor = cabin::RenderSettings::fogColor;
    if (sun) fog->sunsunset = sun->color;
  }
  fog->changing = true;
  fog->fogging = true;
  phase_ = Phase::Thickening;
  timer_ = 0.0f;
  if (cabin::SceneObject* board = notice.Get()) board->SetActive(true);
}

void WeatherCue::Update() {
  if (const RoadEngine* session = road.Get()) {
    // The first band seen is only remembered, so the start of a drive brings no fog.
    if (band_ >= 0 && session->roadfloor != band_) BeginChange();
    band_ = session->roadfloor;
  }
  Step(cabin::Time::deltaTime());
}

void WeatherCue::Step(float dt) {
  FogChanger* fog = weather.Get();
  if (!fog || phase_ == Phase::Clear) return;
  timer_ -= dt;
  switch (phase_) {
    case Phase::Thickening:
      if (timer_ > 0.0f) return;
      timer_ = stepSeconds;
      fog->FogPosiibilty();
      if (fog->CurrentBlend >= 1.0f) phase_ = Phase::Thick;
      return;
    case Phase::Thick:
      // FogChanger clears `fogging` once the fog is thick and the skies have swapped.
      if (fog->fogging) timer_ = holdSeconds;
      // The line above refills the timer while the fog still thickens, so the hold counts from the
      // swap of skies.
      if (timer_ > 0.0f) return;
      phase_ = Phase::Thinning;
      return;
    case Phase::Thinning:
      if (timer_ > 0.0f) return;
      timer_ = stepSeconds;
      fog->FogPosiibilty();
      if (fog->CurrentBlend <= 0.0f) phase_ = Phase::Settling;
      return;
    case Phase::Settling:
      // CurrentBlend is only the target; the visible density follows at 0.2 a second and is still
      // falling here.
      if (!fog->changing) phase_ = Phase::Clear;
      return;
    case Phase::Clear:
      return;
  }
}
