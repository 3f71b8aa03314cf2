/*
 * Looks for a roof under the car tagged as the player, starts it moving and turns the garage
 * camera towards it. A message that the shown car has changed refreshes the stored roofs; a press
 * looks the sunroof up afresh and, finding none, works the folding roof stored earlier.
 */
#include "cockpit/SunroofControl.h"

#include "ads/ADManager.h"
#include "cabin/Scene.h"
#include "cockpit/BMWRoof.h"
#include "cockpit/SunRoof.h"
#include "menu/MenuEngine.h"
#include "menu/OrbitCamera.h"
#include "road/SceneContract.h"

void SunroofControl::Awake() {
  OnMessage(std::string(Message::ShownCarChanged), [this](const cabin::MessageArg&) { TakeShownRoof(); });
}

void SunroofControl::TakeShownRoof() {
  cabin::SceneObject* car = cabin::FindWithTag(Tag::Player);
  if (!car) return;
  if (SunRoof* roof = car->GetComponentInChildren<SunRoof>(true))
    mySunRoof = roof;
  else
    bmwroofer = car->GetComponentInChildren<BMWRoof>(true);
}

void SunroofControl::Toggle() {
  cabin::SceneObject* car = cabin::FindWithTag(Tag::Player);
  SunRoof* roof = car ? car->GetComponentInChildren<SunRoof>(true) : nullptr;
  if (roof) {
    mySunRoof = roof;
    if (open) {
      open = false;
      // Ac picks the direction, and enabling wakes a roof that switched itself off on arrival; one
      // still moving turns back from where it stands.
      roof->Ac = false;
      roof->SetEnabled(true);
    } else {
      ADManager::Instance().TestShowYS();
      open = true;
      roof->Ac = true;
      roof->SetEnabled(true);
      TurnCamera(kSunroofYaw, kSunroofPitch);
    }
    return;
  }
  if (BMWRoof* folding = bmwroofer.Get()) folding->ToggleRoof();
  TurnCamera(kFoldingYaw, kFoldingPitch);
}

void SunroofControl::TurnCamera(float yaw, float pitch) {
  auto* garage = GetComponent<MenuEngine>();
  if (OrbitCamera* camera = garage ? garage->corb.Get() : nullptr) {
    camera->mouseX = yaw;
    camera->mouseY = pitch;
  }
}
