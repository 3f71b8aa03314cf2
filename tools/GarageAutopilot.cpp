/*
 * Steps through the garage one press at a time: a panel in front is dealt with first and ends the
 * frame, and otherwise the wait runs down and step_ moves on towards Done.
 */
#include "tools/GarageAutopilot.h"

#include "cabin/Log.h"
#include "cabin/SceneObject.h"
#include "cabin/Time.h"
#include "cabin/ui/Button.h"
#include "menu/CityPanel.h"
#include "menu/GameServicesOverlay.h"
#include "menu/PickColor.h"

namespace {
constexpr float kBetweenPresses = 0.5f;
}  // namespace

bool GarageAutopilot::PressIfShown(const cabin::Ref<cabin::Button>& button) {
  cabin::Button* b = button.Get();
  if (!b || !b->gameObject().activeInHierarchy()) return false;
  b->Press();
  return true;
}

void GarageAutopilot::Update() {
  // The panels in front of the garage come first, as they do for a player.
  if (PressIfShown(agreePrivacy) || PressIfShown(closePromotion)) return;
  if (GameServicesOverlay* s = services.Get(); s && s->promptOpen()) {
    if (cabin::Button* b = acceptSignIn.Get()) b->Press();
    return;
  }
  // Not reached while a panel is up, so the wait stands still until it closes.
  wait_ -= cabin::Time::unscaledDeltaTime();
  if (wait_ > 0.0f) return;
  wait_ = kBetweenPresses;
  switch (step_) {
    case Step::Play:
      if (cabin::Button* b = play.Get()) b->Press();
      step_ = Step::PickCity;
      break;
    case Step::PickCity: {
      CityPanel* panel = cities.Get();
      // step_ stays and wait_ is already reset, so the panel is asked again 0.5 s later.
      if (!panel || !panel->ready()) return;  // the buttons are still being built
      // A negative LastFinished turns into a huge size_t, so the one bounds check rejects it too;
      // the step then still moves on to Start, with no city pressed.
      const size_t chosen = static_cast<size_t>(panel->LastFinished);
      if (chosen < panel->CityUIs.size())
        if (PickColor* city = panel->CityUIs[chosen].Get())
          if (auto* b = city->gameObject().GetComponent<cabin::Button>()) b->Press();
      step_ = Step::Start;
      break;
    }
    case Step::Start:
      cabin::Log("autopilot: starting a drive from the garage");
      if (cabin::Button* b = start.Get()) b->Press();
      step_ = Step::Done;
      break;
    case Step::Done:
      break;
  }
}
