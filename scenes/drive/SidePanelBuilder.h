#pragma once
// The drive HUD's side panel under the top-left distance counter, wired into the HUD controller: a
// background that grows from the toggle button (104 x 67) to the open panel (341 x 281) or the radio
// strip (341 x 67); the toggle with its turning arrow; the radio button and, while the radio plays,
// the station buttons; cruise control and seat mode; the volume slider; and along the bottom the
// gauge of the 10-second auto-hide. Also the seat-mode controls (four seat arrows round a seat) and
// the cruise indicator "CarCruiseObject" beside the distance counter.
namespace cabin {
class SceneObject;
}  // namespace cabin
class RadioHudControls;

struct SidePanel {
  cabin::SceneObject* background = nullptr;
  cabin::SceneObject* seatControls = nullptr;  // shown while seat mode is on
  cabin::SceneObject* cruiseIndicator = nullptr;
};

SidePanel BuildSidePanel(cabin::SceneObject& canvas, RadioHudControls& hud);
