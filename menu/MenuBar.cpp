/*
 * Steps the shown value towards the target each frame and redraws the fill, stopping once the two
 * are equal.
 */
#include "menu/MenuBar.h"

#include "cabin/Math.h"
#include "cabin/Time.h"
#include "cabin/ui/Image.h"

void MenuBar::Update() {
  if (RealVal == Val) {
    SetEnabled(false);
    return;
  }
  // With RefVal 240, a frame of 0.5 s moves the value by at most 40.
  RealVal = cabin::MoveTowards(RealVal, Val, cabin::Time::deltaTime() * RefVal / 3.0f);
  if (cabin::Image* image = m.Get()) image->fillAmount = RefVal != 0.0f ? RealVal / RefVal : 0.0f;
}
