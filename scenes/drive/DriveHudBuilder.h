#pragma once
// The drive's screen canvas, the object "Canvas" that the cockpit, scoring and controls add their
// components and panels to. This builds the road session's part of it: the distance and points
// labels, the radar and accident-ahead icons (hidden), and the city banner (hidden) with its dark
// backdrop, the city's picture and its name.
namespace cabin {
class SceneObject;
class Text;
class RawImage;
}  // namespace cabin
struct DriveLook;

struct DriveHud {
  cabin::SceneObject* canvas = nullptr;
  cabin::Text* km = nullptr;
  cabin::Text* pts = nullptr;
  cabin::SceneObject* radarIcon = nullptr;
  cabin::SceneObject* hazardIcon = nullptr;
  cabin::SceneObject* banner = nullptr;  // UnlockedObj, carries SleepwithAlpha
  cabin::Text* bannerCityName = nullptr;
  cabin::RawImage* bannerPicture = nullptr;
};

DriveHud BuildDriveHud(const DriveLook& look);
