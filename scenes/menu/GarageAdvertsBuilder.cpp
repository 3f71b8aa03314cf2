/*
 * Attaches the advert components and tells RewardAd which buttons to toggle. The buttons come from
 * the HUD and the shop, so BuildGarageAdverts has to run after both are built.
 */
#include "scenes/menu/GarageAdvertsBuilder.h"

#include "ads/BannerAd.h"
#include "ads/RewardAd.h"
#include "ads/initializeads.h"
#include "cabin/Scene.h"
#include "cabin/ui/Button.h"
#include "menu/MenuEngine.h"
#include "road/SceneContract.h"
#include "scenes/menu/GarageHudBuilder.h"
#include "scenes/menu/GaragePanelsBuilder.h"

namespace {
// Passes a missing button on as null, which both loops below skip.
cabin::SceneObject* ObjectOf(const cabin::Button* button) { return button ? &button->gameObject() : nullptr; }
}  // namespace

void BuildGarageAdverts(cabin::SceneObject& canvas, MenuEngine& garage, const GarageHud& hud,
                        const GaragePanels& panels) {
  cabin::SceneObject& ads = cabin::CreateObject(ObjectName::AdObj);
  ads.AddComponent<initializeads>();
  ads.AddComponent<BannerAd>();
  ads.SetActive(false);
  garage.Ad = &ads;

  RewardAd& reward = canvas.AddComponent<RewardAd>();
  // ToggleButtons holds a single object, so the other three buttons go into the AlsoToggled list.
  reward.ToggleButtons = ObjectOf(hud.rewardDiamond);
  for (const cabin::Button* b : {hud.rewardBudget, panels.shopBudgetVideo, panels.shopDiamondVideo})
    if (cabin::SceneObject* o = ObjectOf(b)) reward.AlsoToggled.emplace_back(o);
  for (const cabin::Button* b :
       {hud.rewardDiamond, hud.rewardBudget, panels.shopBudgetVideo, panels.shopDiamondVideo})
    if (cabin::SceneObject* o = ObjectOf(b)) o->SetActive(false);  // until a video has loaded
}
