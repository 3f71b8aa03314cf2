#pragma once
// The cockpit's part of the drive's "Canvas": the HUD controller with its menus, the camera shake and
// the road-material switch over every segment's road surface.
namespace cabin {
class SceneObject;
}
class RoadEngine;
struct DriveLook;

void BuildCockpit(cabin::SceneObject& canvas, const RoadEngine& road, const DriveLook& look);
