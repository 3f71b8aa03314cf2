/*
 * Copies the stored paint colour into the material, if one is assigned.
 */
#include "menu/colorloader.h"

#include "road/ColorValue.h"
#include "road/ProfileStore.h"

void colorloader::Awake() {
  if (InCarColor) InCarColor->SetColor(ColorValue::Read(ProfileKey::carcol));
}
