#pragma once
// The garage's cars as scene objects: car n of data/cars.json built by its own builder (CarModels.h).
#include <memory>

namespace cabin {
class Material;
class SceneObject;
}  // namespace cabin

namespace CarCatalogue {

// How many cars have a model (the table's cars beyond this count are shown with car 0's model).
int ModelCount();

// Builds car `index` under parent as an object named "Car" + index and tagged "Player", painted with
// `paint` (shared by the garage's cars, so one colour change repaints the shown car).
cabin::SceneObject& Build(int index, std::shared_ptr<cabin::Material> paint,
                          cabin::SceneObject* parent = nullptr);

}  // namespace CarCatalogue
