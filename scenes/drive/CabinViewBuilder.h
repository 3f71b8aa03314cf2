#pragma once
// The cabin view of the drive's car: the rear-view mirror and the two door mirrors, each with a camera
// looking back (under the object tagged "Mirrors", shown by MirrorToggle), the driver's hands on the
// steering wheel with their forearms (under the object tagged "Hands", shown by HandToggle), the
// look-around on "CamRota" with the HUD's control areas kept out of it, the bloom effect on the main
// camera as the profile has it, and the car's paint and model choice (colorloader, GameCarPick).
// Call it from the drive scene's builder after the player car and the HUD canvas exist.
namespace cabin {
class SceneObject;
}  // namespace cabin
class ChamRotator;

struct CabinView {
  cabin::SceneObject* mirrors = nullptr;  // tagged "Mirrors"
  cabin::SceneObject* hands = nullptr;    // tagged "Hands"
  ChamRotator* look = nullptr;            // on "CamRota"; the HUD controller hands it the seat anchor
};

CabinView BuildCabinView(cabin::SceneObject& car, cabin::SceneObject& canvas);
