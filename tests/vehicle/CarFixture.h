#pragma once
// Small drive fixtures for the player car: straight or bent road segments with GetPath nodes, and a
// bare car with the handful of tuning values the tests care about.
#include <string>

#include "cabin/Engine.h"
#include "cabin/Scene.h"
#include "road/GetPath.h"
#include "road/RoadGeometry.h"
#include "vehicle/PathFollover.h"

namespace carfixture {

// A segment of the road pool: `nodes` path nodes from local z 0 to 500, bent sideways by `bend`
// metres in the middle, placed with its origin at z.
inline cabin::SceneObject& BuildSegment(const std::string& name, float z, int lanes, int nodes = 6,
                                        float bend = 0.0f) {
  cabin::SceneObject& segment = cabin::CreateObject(name);
  segment.transform().SetPosition(cabin::Vec3(0.0f, 0.0f, z));
  GetPath& path = segment.AddComponent<GetPath>();
  path.laner = lanes;
  for (int i = 0; i < nodes; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(nodes - 1);
    const float side = bend * 4.0f * u * (1.0f - u);
    cabin::SceneObject& node = cabin::CreateObject(name + "_node" + std::to_string(i), &segment);
    node.transform().SetLocalPosition(cabin::Vec3(side, 0.0f, RoadGeometry::kSegmentLength * u));
    path.Path.push_back(&node);
  }
  return segment;
}

// A car with a plain tuning: 5 gears, 200 km/h top speed, no sound sources.
inline PathFollover& BuildCar(const cabin::Vec3& position = cabin::Vec3(0.0f)) {
  cabin::SceneObject& car = cabin::CreateObject("Car");
  car.SetTag("Player");
  car.transform().SetPosition(position);
  PathFollover& follower = car.AddComponent<PathFollover>();
  follower.GearCount = 5;
  follower.MaxSpeed = 200.0f;
  follower.EngineTorq = 32.0f;
  follower.Yigilma = 6.0f;
  follower.BrakeForce = 24.0f;
  follower.GearShiftTime = 0.3f;
  follower.MinEngineRpm = 800.0f;
  follower.MaxEngineRpm = 6500.0f;
  follower.CabinSoundStartSpeed = 30.0f;
  follower.maxWindSound = 0.6f;
  follower.YOffset = 0.05f;
  return follower;
}

// Follows the segment's path from the first frame on, as if the road session had handed it over.
inline void Follow(PathFollover& car, const cabin::SceneObject& segment) {
  const GetPath* path = segment.GetComponent<GetPath>();
  car.myPath = path->Path;
  car.laner = path->laner;
}

constexpr int kFramesPerSecond = 60;

}  // namespace carfixture
