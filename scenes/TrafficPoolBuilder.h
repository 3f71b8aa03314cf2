#pragma once
// Builds the drive's traffic: a fixed pool of traffic cars, each a scene root of its own (the sensors
// find a car through the root of a collider's hierarchy), all switched off and listed in
// RoadEngine::TrafficCars; the road session switches the first CarLimit of them on after the start.
//
// One car:
//   TrafficCarN        AIC, Rigidbody; placed on the path line by AIC
//     Body             the model (MeshRenderer), the solid SphereCollider; shifted into the lane
//       FrontSensor    trigger box in the car's lane, a few car lengths ahead (AIFrontTrigger)
//       RightSensor    trigger box over the lane to the right, clear of the own body (AiRightTrigger)
//       LeftSensor     the same on the left (AiLeftTrigger)
//       RightSignal    TrafficSignal; first child the glow, then the front and rear lamp
//       LeftSignal     the same on the left
//       Plate          TextMesh with the number plate, on the back face
#include "cabin/Math.h"
#include "scenes/TrafficCarModel.h"

namespace cabin {
class SceneObject;
}
class RoadEngine;

class TrafficPoolBuilder {
 public:
  static constexpr int kPoolSize = 9;

  // Builds `count` cars (at least kPoolSize are built whatever is asked) standing in a column along
  // +z from `firstZ`, `spacing` metres apart, so that each starts at its own place on the first
  // segment when it is switched on. Resets the drive's traffic counters.
  static void Build(RoadEngine& road, int count = kPoolSize, float firstZ = 60.0f, float spacing = 42.0f);
  // One switched-off car of the given shape, its root at `position` (fixtures and tools).
  static cabin::SceneObject& BuildCar(int index, TrafficCarModel::Kind kind, const cabin::Vec3& position);
};
