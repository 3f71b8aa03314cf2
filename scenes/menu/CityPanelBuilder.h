#pragma once
// The garage's city panel, built closed: a button per start position (the road's origin and each
// city of data/cities.json), the picture of the chosen start, the pulsing highlight, and the start
// and close buttons.
namespace cabin {
class Button;
class SceneObject;
}  // namespace cabin
class CityPanel;
class MenuEngine;

struct CityPanelParts {
  CityPanel* panel = nullptr;
  cabin::Button* start = nullptr;
  cabin::Button* close = nullptr;
};

CityPanelParts BuildCityPanel(cabin::SceneObject& canvas, MenuEngine& garage);
