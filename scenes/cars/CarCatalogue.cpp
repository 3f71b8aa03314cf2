/*
 * Builds a garage car by its index: a tagged root object, a CarKit around it that takes the paint,
 * then the builder function for that index, which is given the kit and the car's table row. An
 * index without a builder is logged and gets the first one.
 */
#include "scenes/cars/CarCatalogue.h"

#include <array>
#include <string>

#include "cabin/Log.h"
#include "cabin/Scene.h"
#include "road/SceneContract.h"
#include "scenes/cars/CarKit.h"
#include "scenes/cars/CarModels.h"
#include "scenes/cars/CarTable.h"

namespace {

using Builder = void (*)(CarKit&, const CarSpec&);
// The position in the array is the car's index, so index 4 calls BuildRuzgarGT and reordering
// reassigns the models.
constexpr std::array<Builder, 9> kBuilders = {BuildMinik,        BuildKentli,       BuildYayla,
                                              BuildPatika,       BuildRuzgarGT,     BuildSimsekR,
                                              BuildNordwerk1602, BuildThunderEight, BuildZaman88};

}  // namespace

int CarCatalogue::ModelCount() { return static_cast<int>(kBuilders.size()); }

cabin::SceneObject& CarCatalogue::Build(int index, std::shared_ptr<cabin::Material> paint,
                                        cabin::SceneObject* parent) {
  cabin::SceneObject& root = cabin::CreateObject("Car" + std::to_string(index), parent);
  root.SetTag(Tag::Player);
  const CarSpec& spec = GarageCars().At(index);
  Builder builder = kBuilders[0];
  if (index >= 0 && index < ModelCount())
    builder = kBuilders[static_cast<size_t>(index)];
  else
    cabin::Log("garage: car " + std::to_string(index) + " has no model of its own; it is shown as car 0");
  CarKit kit(root, std::move(paint));
  builder(kit, spec);
  return root;
}
