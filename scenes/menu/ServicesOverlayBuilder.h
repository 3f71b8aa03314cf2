#pragma once
// The game-services screens of the garage, built closed: the sign-in prompt, the achievements
// screen (the four achievements and their state) and the leaderboards screen (the three boards and
// the best score on each), all on the overlay component that lends them to the services.
namespace cabin {
class Button;
class SceneObject;
}  // namespace cabin
class GameServicesOverlay;

struct ServicesOverlayParts {
  GameServicesOverlay* overlay = nullptr;
  cabin::Button* accept = nullptr;
  cabin::Button* decline = nullptr;
  cabin::Button* close = nullptr;
};

ServicesOverlayParts BuildServicesOverlay(cabin::SceneObject& canvas);
