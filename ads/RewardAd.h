#pragma once
// Keeps the shared rewarded video loaded and shows the reward buttons only while it is; a reward
// button asks the publisher host for the video ("PauseGems"), and the host, once it has been watched,
// calls `Reward` on this object by name. On "ADSManager" in the drive (the pause menu's button) and on
// "MainCanvas" in the garage (its balance and shop buttons, which ask for their own videos).
//
// A callback by name pays only as often as a video was asked for here: a host that calls back twice
// for one video, or calls back unasked, pays nothing more. `Reward()` called directly always pays.
#include <vector>

#include "cabin/Component.h"
#include "cabin/Ref.h"
#include "cabin/SceneObject.h"
#include "cabin/services/AdSdk.h"

class RewardAd : public cabin::Component {
 public:
  cabin::RewardedVideo* rewardBasedVideo = nullptr;  // the SDK's shared rewarded video
  cabin::Ref<cabin::SceneObject> ToggleButtons;      // groups the reward buttons
  int tip = 0;                                       // which reward button was pressed
  // Reward buttons standing elsewhere than under ToggleButtons (the garage has two places).
  std::vector<cabin::Ref<cabin::SceneObject>> AlsoToggled;

  void Video(int x);
  void Reward();
  void HandleRewardBasedVideoRewarded();

  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad();
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoLeftApplication();

  int pendingRewards() const { return pending_; }

  void Awake() override;
  void Start() override;

 private:
  void RequestRewardBasedVideo();
  void ShowButtons(bool shown);
  void RewriteFigures();
  void RewardCallback();
  int pending_ = 0;  // videos asked for and not yet paid
};
