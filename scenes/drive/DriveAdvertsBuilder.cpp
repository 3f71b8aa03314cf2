/*
 * Creates the advert manager with its RewardAd, then hangs a reward button on the pause menu, so
 * the HUD's PauseMenu and its "Panel" child have to exist before the call.
 */
#include "scenes/drive/DriveAdvertsBuilder.h"

#include "ads/RewardAd.h"
#include "cabin/Log.h"
#include "cabin/Scene.h"
#include "cabin/Transform.h"
#include "cabin/ui/Image.h"
#include "cabin/ui/Text.h"
#include "cockpit/RadioHudControls.h"
#include "road/SceneContract.h"
#include "scenes/ui/UiKit.h"

namespace {
const cabin::Vec4 kRewardGreen{0.13f, 0.55f, 0.27f, 1.0f};
}  // namespace

void BuildDriveAdverts(RadioHudControls& hud) {
  cabin::SceneObject& manager = cabin::CreateObject(ObjectName::ADSManager);
  RewardAd& reward = manager.AddComponent<RewardAd>();
  cabin::SceneObject* menu = hud.PauseMenu.Get();
  cabin::Transform* panel = menu ? menu->transform().FindChild("Panel") : nullptr;
  // By now RewardAd is in the scene and stays there without a button; its ToggleButtons is simply
  // not assigned.
  if (!panel) {
    cabin::Log("adverts: no pause menu panel; the drive has no reward button");
    return;
  }
  // Beside the diamond count of the pause menu: one more diamond for a video.
  ui::ButtonParts button = ui::LabelledButton("ToggleButtons", panel->gameObject(),
                                              {{0.5f, 1.0f}, {1.0f, 1.0f}, {520, -170}, {230, 100}},
                                              "+1 看视频", ui::Operation(reward, &RewardAd::Video, 0));
  button.image->color = kRewardGreen;
  cabin::SceneObject& group = *button.object;
  group.SetActive(false);
  // RewardAd is given the button's whole object, so the picture and the caption show and hide
  // together.
  reward.ToggleButtons = &group;
}
