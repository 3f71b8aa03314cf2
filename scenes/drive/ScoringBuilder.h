#pragma once
// The drive's scoring: the point collector with its pool of floating labels on the HUD canvas, the
// two pass detectors beside the player's car, and the radar and diamond behaviour on the road
// session's radar and diamond objects. Call it after the road session, the HUD canvas and the player
// car exist.
namespace cabin {
class SceneObject;
}  // namespace cabin
class RoadEngine;
class PointCollector;

struct DriveScoring {
  PointCollector* collector = nullptr;  // on the canvas
};

DriveScoring BuildScoring(cabin::SceneObject& canvas, RoadEngine& road, cabin::SceneObject& playerCar);
