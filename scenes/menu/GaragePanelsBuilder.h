#pragma once
// The garage's pop-ups and panels, built closed: the buy pop-up (budget or diamonds), the
// insufficient-funds pop-up, the erase confirm, the shop (rewarded videos and every car's prices),
// the hazard panel and the options panel. It wires them into the
// garage's fields and returns the buttons the keys and the autopilot press.
namespace cabin {
class Button;
class SceneObject;
}  // namespace cabin
class MenuEngine;
struct GarageTextures;

struct GaragePanels {
  cabin::Button* buyWithBudget = nullptr;
  cabin::Button* buyWithDiamonds = nullptr;
  cabin::Button* closeBuy = nullptr;
  cabin::Button* closeFunds = nullptr;
  cabin::Button* erase = nullptr;
  cabin::Button* keep = nullptr;
  cabin::Button* shopBudgetVideo = nullptr;
  cabin::Button* shopDiamondVideo = nullptr;
  cabin::SceneObject* optionsBody = nullptr;  // the options panel's face
};

GaragePanels BuildGaragePanels(cabin::SceneObject& canvas, MenuEngine& garage,
                               const GarageTextures& pictures);
