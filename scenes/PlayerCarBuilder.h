#pragma once
// The player's car of the drive scene: the object tagged "Player" with its PathFollover, collider and
// body, the cabin seen from the driver's seat (dashboard, A-pillars, roof edge, bonnet, a steering
// wheel that turns with the steering), the main camera at the driver's eye and the car's sounds.
#include "cabin/Math.h"

namespace cabin {
class SceneObject;
}  // namespace cabin
struct CarSpec;

// Builds the car at position (road level, facing +z) under parent, and returns its root. The car
// detaches itself from any parent the first time it shifts the road back towards the origin, so the
// drive scene normally passes nullptr. Without a car given it is the garage's "CurrentCar": its
// engine, paint, bonnet and seat height.
cabin::SceneObject& BuildPlayerCar(cabin::SceneObject* parent,
                                   const cabin::Vec3& position = cabin::Vec3(0.0f));
cabin::SceneObject& BuildPlayerCar(cabin::SceneObject* parent, const cabin::Vec3& position,
                                   const CarSpec& car);
