#pragma once
// The engine demo's user interface: a panel with Latin, Turkish and Chinese labels, a button that
// changes colour when clicked, a running fill ring, and a road sign with 3D text in the world.
namespace cabin {
class SceneObject;
}

void BuildEngineDemoUi(cabin::SceneObject& root);
