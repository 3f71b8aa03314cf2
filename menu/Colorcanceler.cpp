/*
 * Raises the paint guard as a press begins, ahead of the release a swatch acts on.
 */
#include "menu/Colorcanceler.h"

#include "menu/MenuEngine.h"
#include "menu/WorldTap.h"

void Colorcanceler::Update() {
  if (myengine && WorldTap::PressBeganOn(gameObject())) myengine->paintcover = true;
}
