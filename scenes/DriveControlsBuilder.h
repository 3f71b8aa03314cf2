#pragma once
// The drive's controls on the HUD canvas "Canvas": gas pedal bottom right, the brake pedal beside it
// (or bottom left in tilt mode), the two arrow buttons and the steering wheel bottom left, the
// MobileInputs that drives the car from them, the desktop keys and their F1 list, and the autopilot
// when it was asked for. Call it from the drive scene's builder after the player car exists.
namespace cabin {
class SceneObject;
}  // namespace cabin
class DesktopControls;
class MobileInputs;

struct DriveControls {
  MobileInputs* inputs = nullptr;  // on the canvas, with the pedals, arrows and wheel wired in
  DesktopControls* keys = nullptr;
};

DriveControls BuildDriveControls(cabin::SceneObject& canvas);
