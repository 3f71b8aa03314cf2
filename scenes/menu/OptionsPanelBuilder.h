#pragma once
// The options panel, one build for the garage and for the drive's pause screen: steering mode,
// quality, hands, mirrors, mute, bloom, sensitivity, language and the radio station list, every
// label in the chosen language. The panel starts hidden; its first showing applies what is stored.
// It hangs directly under the scene's root canvas ("MainCanvas" or "Canvas"), which the options
// look to for the drive's controls.
#include <functional>

namespace cabin {
class SceneObject;
}  // namespace cabin
class MenuEngine;
class Options;

struct OptionsPanel {
  Options* options = nullptr;              // on the panel object ("Options"), hidden until shown
  cabin::SceneObject* sheet = nullptr;     // the panel's face, which holds the controls
  cabin::SceneObject* stations = nullptr;  // the station list, shown in the panel's place
};

// close: what the panel's close button does (without one, it hides the panel).
OptionsPanel BuildOptionsPanel(cabin::SceneObject& canvas, std::function<void()> close = {});
// The pause menu's way in: a button on its panel that shows the options over it.
void AddOptionsButton(cabin::SceneObject& pausePanel, Options& options);
// The drive's options: the panel on the HUD canvas and its button on the pause menu.
OptionsPanel BuildPauseOptions(cabin::SceneObject& canvas);
// The garage's options: the panel the garage's options button shows and hides (MenuEngine.Options).
OptionsPanel BuildGarageOptions(cabin::SceneObject& canvas, MenuEngine& garage);
