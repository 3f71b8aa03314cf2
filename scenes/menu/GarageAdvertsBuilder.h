#pragma once
// The garage's adverts: the persistent banner holder "AdObj" (built switched off; the garage switches
// it on the first time, when none survives from before) and the rewarded-video placement on
// "MainCanvas", which shows the reward buttons only while a video is loaded.
namespace cabin {
class SceneObject;
}
class MenuEngine;
struct GarageHud;
struct GaragePanels;

void BuildGarageAdverts(cabin::SceneObject& canvas, MenuEngine& garage, const GarageHud& hud,
                        const GaragePanels& panels);
