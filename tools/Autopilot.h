#pragma once
// The built-in driver (--autopilot): it plays the drive through the touch controls' own operations,
// as a player would, so every press it makes reaches the ad bridge like a player's press.
class SummaryLine;
namespace cabin {
class SceneObject;
}  // namespace cabin

// From now on every drive scene gets the driver (the drive's controls builder adds it), or no longer.
void EnableAutopilot(bool enabled = true);
bool AutopilotEnabled();
// Puts the driver beside the MobileInputs on the drive's HUD canvas.
void AddAutopilotDriver(cabin::SceneObject& canvas);
// "presses": pedal and arrow presses the driver made; "show_ctrl": ShowCtrl calls that reached the
// desktop publisher host (equal to the presses when nothing else pressed a control).
void AddAutopilotSummary(SummaryLine& summary);
