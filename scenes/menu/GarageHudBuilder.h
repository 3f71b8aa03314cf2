#pragma once
// What the garage shows over the car on "MainCanvas": the balances with their reward buttons, the
// car's name, stat bars and prices, the arrows, the play/unlock and continue buttons, the unlock
// band, the statistics, the menu and link buttons and the icons that float over the car. It writes
// the labels and controls into the garage's fields and returns the buttons others press.
namespace cabin {
class Button;
class SceneObject;
}  // namespace cabin
class MenuEngine;
class playservicemenu;
struct GarageTextures;

struct GarageHud {
  cabin::Button* play = nullptr;  // the tap area "SpecialCheck" of the play/unlock button
  cabin::Button* continueDrive = nullptr;
  cabin::Button* rewardDiamond = nullptr;
  cabin::Button* rewardBudget = nullptr;
  cabin::Button* shop = nullptr;
  cabin::Button* achievements = nullptr;
  cabin::Button* leaderboards = nullptr;
};

GarageHud BuildGarageHud(cabin::SceneObject& canvas, MenuEngine& garage, playservicemenu& services,
                         const GarageTextures& pictures);
