#pragma once
// The drive's rewarded video: "ADSManager" with its RewardAd, and the pause menu's reward button
// (hidden until a video has loaded), which asks the publisher host for "PauseGems".
namespace cabin {
class SceneObject;
}
class RadioHudControls;

void BuildDriveAdverts(RadioHudControls& hud);
