/*
 * Polls four keys each frame and turns a press into a button press or a panel call on the garage.
 * Update returns early when the garage reference is empty, which is why Enter and Escape
 * dereference it unchecked. Both walk an ordered chain of panels and act on the first open one, so
 * one key press answers one panel.
 */
#include "menu/GarageKeys.h"

#include "cabin/Input.h"
#include "cabin/SceneObject.h"
#include "cabin/ui/Button.h"
#include "cabin/ui/Image.h"
#include "menu/GameServicesOverlay.h"
#include "menu/MenuEngine.h"

namespace {

// Tests the state in the hierarchy, so a panel under a hidden parent counts as closed.
bool Open(const cabin::Ref<cabin::SceneObject>& panel) {
  const cabin::SceneObject* o = panel.Get();
  return o && o->activeInHierarchy();
}

void Press(const cabin::Ref<cabin::Button>& button) {
  if (cabin::Button* b = button.Get()) b->Press();
}

}  // namespace

void GarageKeys::Update() {
  MenuEngine* m = garage.Get();
  if (!m) return;
  if (cabin::Input::GetKeyDown(cabin::Key::Left)) Press(m->LButton);
  if (cabin::Input::GetKeyDown(cabin::Key::Right)) Press(m->RButton);
  if (cabin::Input::GetKeyDown(cabin::Key::Return)) Enter();
  if (cabin::Input::GetKeyDown(cabin::Key::Escape)) Escape();
}

void GarageKeys::Enter() {
  MenuEngine& m = *garage.Get();
  if (Open(m.erasepop)) return;  // erasing wants the mouse on its own button
  if (GameServicesOverlay* s = services.Get(); s && s->promptOpen()) {
    Press(acceptSignIn);
  } else if (Open(m.CityPanel)) {
    Press(startButton);
  } else if (Open(m.insfunds)) {
    m.CloseInfFund();
  } else if (Open(m.buypop)) {
    Press(buyWithBudget);
  } else if (cabin::Button* play = playButton.Get()) {
    // The play/unlock button takes a press only where its tap area takes taps (a locked
    // achievement car cannot be bought).
    const auto* area = play->gameObject().GetComponent<cabin::Image>();
    // A tap area with no image lets the press through; otherwise the flag that
    // MenuEngine::SetSpecialCheck writes decides.
    if (!area || area->raycastTarget) play->Press();
  }
}

void GarageKeys::Escape() {
  MenuEngine& m = *garage.Get();
  GameServicesOverlay* s = services.Get();
  // The order matters where panels overlap: a purchase without enough funds leaves the buy pop-up
  // open, so the first Escape closes the funds notice and the second the buy pop-up.
  if (Open(m.erasepop))
    m.KeepProfile();
  else if (s && s->promptOpen())
    s->DeclineSignIn();
  else if (s && (Open(s->achievements) || Open(s->leaderboards)))
    s->CloseScreens();
  else if (Open(m.insfunds))
    m.CloseInfFund();
  else if (Open(m.buypop))
    m.CloseBuyPop();
  else if (Open(m.CityPanel))
    m.ToggleCityPanel();
  else if (Open(m.ShopMenu))
    m.ShopToggle();
  else if (Open(m.Options))
    m.ToggleOptions();
  else if (Open(m.hazarders))
    m.ToggleHaarders();
}
