#pragma once
// What the engine demo looks like in a window: camera with colour grading and bloom, sun, fog and a
// procedural sky, a loop road under the demo cars and a curved road into the distance, buildings,
// a street lamp with a spot light, and a roadside monitor fed by a camera on the lead car.
namespace cabin {
class SceneObject;
}

void BuildEngineDemoVisuals(cabin::SceneObject& root);
