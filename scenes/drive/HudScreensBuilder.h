#pragma once
// The drive's menus on the HUD canvas: the pause menu and the crash screen (each a panel over a
// dimmed drive, with its figures under their captions and large buttons), the resume countdown and
// the diamond pickup indicator. Wires them into the HUD controller and binds the buttons to its
// operations.
namespace cabin {
class SceneObject;
}
class RadioHudControls;

void BuildHudScreens(cabin::SceneObject& canvas, RadioHudControls& hud);
