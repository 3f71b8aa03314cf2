#pragma once
// The drive's air and light and the small effects on its screen: the five city palettes
// (ColorFixer), the weather cycle between the day sky and the sunset sky (FogChanger, stepped by
// WeatherCue at every band change), the fade-in from black, the wide-screen scaler of the canvas,
// the city banner's picture and texts fading with its backdrop, and the fog notice.
// Call it after the sky and sun are set up and the road session and its HUD are built.
namespace cabin {
class SceneObject;
}
class RoadEngine;

void BuildDriveAmbience(RoadEngine& road, cabin::SceneObject* canvas);
