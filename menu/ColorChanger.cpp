/*
 * Waits for a tap on its own object, then copies the swatch material's colour to the cars' paint
 * and to the profile.
 */
#include "menu/ColorChanger.h"

#include "ads/ADManager.h"
#include "cabin/render/MeshRenderer.h"
#include "menu/MenuEngine.h"
#include "menu/OrbitCamera.h"
#include "menu/WorldTap.h"
#include "road/ColorValue.h"
#include "road/ProfileStore.h"

void ColorChanger::Start() {
  if (auto* renderer = GetComponent<cabin::MeshRenderer>()) myMat = renderer->sharedMaterial();
}

void ColorChanger::Update() {
  if (WorldTap::ReleasedOn(gameObject(), pressed_)) Tapped();
}

void ColorChanger::Tapped() {
  ADManager::Instance().ShowYS();
  MenuEngine* garage = myengine.Get();
  // The checks come before both writes, so a refused tap leaves paint and profile as they were.
  if (!garage || garage->paintcover || !myMat) return;
  const OrbitCamera* camera = garage->corb.Get();
  if (camera && !camera->Work) return;  // a panel is open
  const cabin::Vec4 colour = myMat->color();
  if (Araba) Araba->SetColor(colour);
  ColorValue::Write(ProfileKey::carcol, colour);
}
